// The folder of the PDF pages and the name of each page in it.
#pragma once

#include <QString>
#include <string_view>

namespace calculo {
struct datosingreso;
struct recibo;
}  // namespace calculo

namespace liquidar {

// The file of the page of input line `numero`: the number with at least
// `cifras` digits, then the teacher's name lowercased, without accents, every
// other run of characters but a-z and 0-9 one "-", at most 60 characters:
// "0007-ana-garcia.pdf". Greek and Cyrillic letters are written in Latin
// ones ("Иван" gives "ivan"); with nothing left of the name, "0007.pdf".
QString nombrepdf(long numero, std::string_view docente, int cifras = 4);

// `nombre` with the period of the receipt ("MM/AAAA") before ".pdf":
// "0007-ana.pdf" of 03/2010 is "0007-ana-2010-03.pdf", so that the pages of
// two months never take each other's name. Without a period, `nombre`.
QString conperiodo(QString nombre, std::string_view periodo);

// The file of the page of receipt `r`, computed from input line `numero` with
// `datos`: its number and teacher's name, then its period
// ("0007-ana-garcia-2010-03.pdf").
QString nombrepagina(long numero, const calculo::datosingreso &datos, const calculo::recibo &r, int cifras);

// Creates `carpeta` when it is missing and checks that a file can be written
// in it; false with the reason in Spanish otherwise.
bool prepararcarpeta(const QString &carpeta, QString &motivo);

// The folder opened for the pages to be written with openat, or -1 with the
// reason in Spanish.
int abrircarpeta(const QString &carpeta, QString &motivo);

}  // namespace liquidar
