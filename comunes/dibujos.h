// The decorative pictures of the data entry window and of the selection
// dialog, drawn in code. They carry no information the program uses.
#pragma once

#include <QWidget>

class Dibujo : public QWidget {
    Q_OBJECT
public:
    enum class motivo {
        escuela,    // a school with its flag, a book and a pile of coins
        biblioteca  // a shelf of books, an open register and a magnifying glass
    };

    explicit Dibujo(motivo m, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    motivo motivo_;
};
