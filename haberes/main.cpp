// The desktop program: it opens the data entry window and waits for the user.
#include <QApplication>

#include "haberes/arranque.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    arranque::preparar(app);
    return QApplication::exec();
}
