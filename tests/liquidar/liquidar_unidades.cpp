// The pieces of liquidar a test reaches without a process: the file name of
// each PDF page and the count of lines behind the progress.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "planilla/carpetapdf.h"
#include "liquidar/progreso.h"

namespace {

// One row of the file-name table: a label that becomes the test's name, the receipt number, the
// teacher's name as raw bytes, the minimum digit count for the number, and the expected file name.
struct casonombre {
    const char *nombre;
    long numero;
    std::string docente;
    int cifras;
    const char *archivo;
};

class NombrePdf : public testing::TestWithParam<casonombre> {};

// Per the rows below, nombrepdf folds accents and ligatures to ASCII letters and transliterates
// Cyrillic and Greek. It turns every other run of characters (spaces, slashes, bytes that are not
// UTF-8, a NUL) into one hyphen, with none at either end. It zero-pads the number to `cifras`
// without ever cutting it, so 12345 at four digits stays 12345. A name with nothing left gives
// only the number, as in 0009.pdf.
TEST_P(NombrePdf, NumeroYNombreSeguros)
{
    const casonombre &c = GetParam();
    EXPECT_EQ(liquidar::nombrepdf(c.numero, c.docente, c.cifras).toStdString(), c.archivo);
}

// The lambda names each instance after `nombre`, so labels must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Liquidar, NombrePdf,
    testing::Values(
        casonombre{"con_acentos", 7, "Ana García", 4, "0007-ana-garcia.pdf"},
        casonombre{"apellido_y_nombre", 12, "Müller, Martín", 4, "0012-muller-martin.pdf"},
        casonombre{"enie_y_mayusculas", 3, "ÑANDÚ PEÑA", 4, "0003-nandu-pena.pdf"},
        casonombre{"signos_alrededor", 1, "  --¡Inés O'Brien!!  ", 4, "0001-ines-o-brien.pdf"},
        casonombre{"cifras_en_el_nombre", 2, "Ana 2da", 4, "0002-ana-2da.pdf"},
        casonombre{"ligadura_y_superindice", 4, "ﬁlo²", 4, "0004-filo2.pdf"},
        casonombre{"sin_nombre", 9, "", 4, "0009.pdf"},
        casonombre{"nada_que_quede", 9, "日本 — ✓", 4, "0009.pdf"},
        casonombre{"cirilico", 10, "Иван Петров", 4, "0010-ivan-petrov.pdf"},
        casonombre{"cirilico_con_signo_blando", 11, "Игорь Щукин", 4, "0011-igor-shchukin.pdf"},
        casonombre{"griego_con_acentos", 12, "Νίκος Παπαδόπουλος", 4, "0012-nikos-papadopoulos.pdf"},
        casonombre{"latino_y_cirilico", 13, "Ana Иванова", 4, "0013-ana-ivanova.pdf"},
        casonombre{"ruta_que_sube", 5, "../../etc/passwd", 4, "0005-etc-passwd.pdf"},
        casonombre{"barra_invertida_y_nulo", 6, std::string("a\\b\0c", 5), 4, "0006-a-b-c.pdf"},
        casonombre{"bytes_que_no_son_utf8", 8, "Jos\xE9 P\xE9rez", 4, "0008-jos-p-rez.pdf"},
        casonombre{"numero_mas_largo_que_las_cifras", 12345, "Ana", 4, "12345-ana.pdf"},
        casonombre{"mas_cifras", 42, "Ana", 6, "000042-ana.pdf"},
        casonombre{"nombre_largo_sin_guion_final", 1,
                   "Fernández Gómez de la Santísima Trinidad y Todos los Santos, María de las Mercedes", 4,
                   "0001-fernandez-gomez-de-la-santisima-trinidad-y-todos-los-santos.pdf"}),
    [](const testing::TestParamInfo<casonombre> &i) { return std::string(i.param.nombre); });

// However long the name, the file name stays short.
TEST(NombrePdf, LargoAcotado)
{
    // The name part is capped at 60 characters: 10000 'a's leave 60, and the " b" after them is
    // lost. In the long María de las Mercedes row the cut falls just after "santos" (59
    // characters), so the hyphen that would be the 60th is dropped rather than ending the name.
    const QString archivo = liquidar::nombrepdf(1, std::string(10000, 'a') + " b", 4);
    EXPECT_EQ(archivo, QStringLiteral("0001-") + QString(60, QLatin1Char('a')) + QStringLiteral(".pdf"));
}

// One row of the line-count table: the file contents and the count expected.
struct casocuenta {
    const char *nombre;
    std::string contenido;
    long lineas;
};

class ContarLineas : public testing::TestWithParam<casocuenta> {};

// Writes the contents byte for byte to a fresh temporary file and passes its path in the file
// system's encoding. The rows count each newline, plus one for an unterminated last line:
// "{}\n\n{}" has two newlines and a trailing line, so 3. A first line of 3 << 20 = 3145728 bytes
// followed by eleven newlines gives 11.
TEST_P(ContarLineas, ComoLasNumeraElLector)
{
    const casocuenta &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("planilla.jsonl"));
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(c.contenido.data(), static_cast<qint64>(c.contenido.size()));
    archivo.close();
    EXPECT_EQ(liquidar::contarlineas(QFile::encodeName(ruta).toStdString()), c.lineas);
}

INSTANTIATE_TEST_SUITE_P(
    Liquidar, ContarLineas,
    testing::Values(casocuenta{"vacio", "", 0}, casocuenta{"una_con_salto", "{}\n", 1},
                    casocuenta{"una_sin_salto", "{}", 1}, casocuenta{"ultima_sin_salto", "{}\n\n{}", 3},
                    casocuenta{"solo_saltos", "\n\n\n", 3},
                    casocuenta{"mas_de_un_bloque", std::string(3 << 20, 'x') + "\n" + std::string(10, '\n'), 11}),
    [](const testing::TestParamInfo<casocuenta> &i) { return std::string(i.param.nombre); });

// Only a regular file yields a count: a missing path, a directory and the /dev/null device all
// give nullopt.
TEST(ContarLineas, SinArchivoComunNoHayTotal)
{
    EXPECT_EQ(liquidar::contarlineas("/no/existe.jsonl"), std::nullopt);
    EXPECT_EQ(liquidar::contarlineas("/"), std::nullopt);
    EXPECT_EQ(liquidar::contarlineas("/dev/null"), std::nullopt);
}

}  // namespace
