// A file written whole or not at all: what is left in the folder after a
// write that works, one that fails, and one that meets something at its name.
#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <limits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "archivos/archivoentero.h"
#include "archivos/celdacsv.h"

namespace {

// A fresh folder, removed with what it holds.
class carpetatemporal {
public:
    carpetatemporal()
    {
        char plantilla[] = "/tmp/archivos-XXXXXX";
        ruta_ = ::mkdtemp(plantilla);
        fd_ = ::open(ruta_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~carpetatemporal()
    {
        ::close(fd_);
        std::system(("rm -rf '" + ruta_ + "'").c_str());
    }
    const std::string &ruta() const { return ruta_; }
    int fd() const { return fd_; }
    std::string en(const std::string &nombre) const { return ruta_ + "/" + nombre; }

    // Every name in the folder, hidden ones too, sorted.
    std::vector<std::string> nombres() const
    {
        std::vector<std::string> n;
        DIR *d = ::opendir(ruta_.c_str());
        while (const dirent *e = ::readdir(d)) {
            const std::string s = e->d_name;
            if (s != "." && s != "..") {
                n.push_back(s);
            }
        }
        ::closedir(d);
        std::sort(n.begin(), n.end());
        return n;
    }

private:
    std::string ruta_;
    int fd_ = -1;
};

std::string leer(const std::string &ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void escribir(const std::string &ruta, const std::string &texto)
{
    std::ofstream(ruta, std::ios::binary) << texto;
}

using archivos::existente;

TEST(ArchivoEntero, UnArchivoNuevo)
{
    carpetatemporal c;
    const archivos::resultado r = archivos::escribirentero(c.fd(), "recibo.pdf", "%PDF-1.4 …", existente::conservar);
    EXPECT_TRUE(r.bien()) << r.motivo;
    EXPECT_EQ(leer(c.en("recibo.pdf")), "%PDF-1.4 …");
    EXPECT_EQ(c.nombres(), std::vector<std::string>{"recibo.pdf"});
}

TEST(ArchivoEntero, PorRuta)
{
    carpetatemporal c;
    EXPECT_TRUE(archivos::escribirentero(c.en("a.pdf"), "uno", existente::conservar).bien());
    EXPECT_EQ(leer(c.en("a.pdf")), "uno");
    const archivos::resultado r = archivos::escribirentero(c.en("no-existe/a.pdf"), "dos", existente::reemplazar);
    EXPECT_EQ(r.numero, ENOENT);
    EXPECT_EQ(r.motivo, "no se pudo escribir «" + c.en("no-existe/a.pdf") + "»: la carpeta no existe");
}

// An existing file stays unless it may be replaced; then it is replaced whole.
TEST(ArchivoEntero, ExistenteSeConservaOSeReemplaza)
{
    carpetatemporal c;
    escribir(c.en("a.pdf"), "viejo");
    const archivos::resultado r = archivos::escribirentero(c.fd(), "a.pdf", "nuevo", existente::conservar);
    EXPECT_EQ(r.numero, EEXIST);
    EXPECT_EQ(r.motivo, "no se pudo escribir «a.pdf»: ya existe un archivo con ese nombre");
    EXPECT_EQ(leer(c.en("a.pdf")), "viejo");
    EXPECT_TRUE(archivos::escribirentero(c.fd(), "a.pdf", "nuevo", existente::reemplazar).bien());
    EXPECT_EQ(leer(c.en("a.pdf")), "nuevo");
    EXPECT_EQ(c.nombres(), std::vector<std::string>{"a.pdf"});
}

// A link, a FIFO or a folder at the name is never followed, opened or
// replaced, whatever the mode.
struct casoocupado {
    const char *nombre;
    int tipo;  // S_IFLNK, S_IFIFO, S_IFDIR
    existente modo;
};

class NombreOcupado : public testing::TestWithParam<casoocupado> {};

TEST_P(NombreOcupado, NoSeTocaNiSeSigue)
{
    const casoocupado &caso = GetParam();
    carpetatemporal c;
    escribir(c.en("ajeno"), "no tocar");
    switch (caso.tipo) {
    case S_IFLNK:
        ASSERT_EQ(::symlink(c.en("ajeno").c_str(), c.en("a.pdf").c_str()), 0);
        break;
    case S_IFIFO:
        ASSERT_EQ(::mkfifo(c.en("a.pdf").c_str(), 0600), 0);
        break;
    default:
        ASSERT_EQ(::mkdir(c.en("a.pdf").c_str(), 0700), 0);
        break;
    }
    const archivos::resultado r = archivos::escribirentero(c.fd(), "a.pdf", "nuevo", caso.modo);
    EXPECT_FALSE(r.bien());
    EXPECT_EQ(leer(c.en("ajeno")), "no tocar");
    struct stat datos {};
    ASSERT_EQ(::lstat(c.en("a.pdf").c_str(), &datos), 0);
    EXPECT_EQ(static_cast<int>(datos.st_mode & S_IFMT), caso.tipo);
    EXPECT_EQ(c.nombres(), (std::vector<std::string>{"a.pdf", "ajeno"}));
}

INSTANTIATE_TEST_SUITE_P(
    Archivos, NombreOcupado,
    testing::Values(casoocupado{"enlace", S_IFLNK, existente::conservar},
                    casoocupado{"enlace_reemplazando", S_IFLNK, existente::reemplazar},
                    casoocupado{"fifo", S_IFIFO, existente::conservar},
                    casoocupado{"fifo_reemplazando", S_IFIFO, existente::reemplazar},
                    casoocupado{"carpeta_reemplazando", S_IFDIR, existente::reemplazar}),
    [](const testing::TestParamInfo<casoocupado> &i) { return std::string(i.param.nombre); });

// A write that fails halfway (full disk, quota, I/O error) names the file and
// the cause, and leaves the earlier file and nothing else.
struct casofalla {
    const char *nombre;
    int numero;
    const char *causa;
};

class EscrituraQueFalla : public testing::TestWithParam<casofalla> {};

TEST_P(EscrituraQueFalla, NoDejaNadaAMedias)
{
    const casofalla &caso = GetParam();
    carpetatemporal c;
    escribir(c.en("a.pdf"), "viejo");
    archivos::simularfalla(caso.numero, 3);
    const archivos::resultado r =
        archivos::escribirentero(c.fd(), "a.pdf", std::string(10000, 'x'), existente::reemplazar, "recibos/a.pdf");
    archivos::simularfalla(0);
    EXPECT_EQ(r.numero, caso.numero);
    EXPECT_EQ(r.motivo, std::string("no se pudo escribir «recibos/a.pdf»: ") + caso.causa);
    EXPECT_EQ(leer(c.en("a.pdf")), "viejo");
    EXPECT_EQ(c.nombres(), std::vector<std::string>{"a.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Archivos, EscrituraQueFalla,
                         testing::Values(casofalla{"disco_lleno", ENOSPC, "no queda lugar en el disco"},
                                         casofalla{"cuota", EDQUOT, "se agotó la cuota de disco"},
                                         casofalla{"entrada_salida", EIO, "error de entrada o salida del disco"},
                                         casofalla{"tamano", EFBIG, "el archivo supera el tamaño permitido"}),
                         [](const testing::TestParamInfo<casofalla> &i) { return std::string(i.param.nombre); });

// The same faults while a file is written piece by piece: the piece that
// fails says so, terminar() names the file and the cause, and the earlier file
// stays with nothing beside it.
class EscrituraPorPartesQueFalla : public testing::TestWithParam<casofalla> {};

TEST_P(EscrituraPorPartesQueFalla, NoDejaNadaAMedias)
{
    const casofalla &caso = GetParam();
    carpetatemporal c;
    escribir(c.en("a.pdf"), "viejo");
    archivos::simularfalla(caso.numero, 5000);
    {
        archivos::archivoentero a(c.en("a.pdf"), existente::reemplazar);
        ASSERT_TRUE(a.abrir().bien());
        EXPECT_TRUE(a.escribir(std::string(4000, 'x')));
        EXPECT_FALSE(a.escribir(std::string(4000, 'y')));
        const archivos::resultado r = a.terminar();
        archivos::simularfalla(0);
        EXPECT_EQ(r.numero, caso.numero);
        EXPECT_EQ(r.motivo, "no se pudo escribir «" + c.en("a.pdf") + "»: " + caso.causa);
    }
    EXPECT_EQ(leer(c.en("a.pdf")), "viejo");
    EXPECT_EQ(c.nombres(), std::vector<std::string>{"a.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Archivos, EscrituraPorPartesQueFalla,
                         testing::Values(casofalla{"disco_lleno", ENOSPC, "no queda lugar en el disco"},
                                         casofalla{"tamano", EFBIG, "el archivo supera el tamaño permitido"}),
                         [](const testing::TestParamInfo<casofalla> &i) { return std::string(i.param.nombre); });

// Piece by piece: while it is written only a hidden temporary file is in the
// folder; the target appears whole at the end; abandoned, nothing is left.
TEST(ArchivoEntero, PorPartes)
{
    carpetatemporal c;
    {
        archivos::archivoentero a(c.fd(), "planilla.pdf", existente::conservar);
        ASSERT_TRUE(a.abrir().bien());
        EXPECT_TRUE(a.escribir("%PDF-"));
        EXPECT_TRUE(a.escribir("1.4 ... %%EOF"));
        ASSERT_EQ(c.nombres().size(), 1U);
        EXPECT_EQ(c.nombres()[0].substr(0, 14), ".planilla.pdf.");
        EXPECT_TRUE(a.terminar().bien());
    }
    EXPECT_EQ(c.nombres(), std::vector<std::string>{"planilla.pdf"});
    EXPECT_EQ(leer(c.en("planilla.pdf")), "%PDF-1.4 ... %%EOF");

    // Without replacing, the name taken stops it before anything is written.
    archivos::archivoentero otra(c.fd(), "planilla.pdf", existente::conservar);
    EXPECT_EQ(otra.abrir().numero, EEXIST);
    {
        archivos::archivoentero abandonada(c.fd(), "otra.pdf", existente::conservar);
        ASSERT_TRUE(abandonada.abrir().bien());
        EXPECT_TRUE(abandonada.escribir("a medias"));
    }
    EXPECT_EQ(c.nombres(), std::vector<std::string>{"planilla.pdf"});
    EXPECT_EQ(leer(c.en("planilla.pdf")), "%PDF-1.4 ... %%EOF");
}

// A file that takes the name while the writer works (another program saving
// there) is not replaced when replacing was not asked for: the write fails
// and that file stays as it came, with nothing beside it.
TEST(ArchivoEntero, UnArchivoQueApareceMientrasSeEscribeNoSeReemplaza)
{
    carpetatemporal c;
    archivos::archivoentero a(c.fd(), "planilla.pdf", existente::conservar);
    ASSERT_TRUE(a.abrir().bien());
    EXPECT_TRUE(a.escribir("nuestro"));
    escribir(c.en("planilla.pdf"), "de otro programa");
    const archivos::resultado r = a.terminar();
    EXPECT_EQ(r.numero, EEXIST);
    EXPECT_EQ(r.motivo, "no se pudo escribir «planilla.pdf»: ya existe un archivo con ese nombre");
    EXPECT_EQ(leer(c.en("planilla.pdf")), "de otro programa");
    EXPECT_EQ(c.nombres(), std::vector<std::string>{"planilla.pdf"});
}

// The same file appearing while the writer works is replaced when replacing
// was asked for: the write is whole.
TEST(ArchivoEntero, UnArchivoQueApareceMientrasSeEscribeSeReemplazaSiSePidio)
{
    carpetatemporal c;
    archivos::archivoentero a(c.fd(), "planilla.pdf", existente::reemplazar);
    ASSERT_TRUE(a.abrir().bien());
    EXPECT_TRUE(a.escribir("nuestro"));
    escribir(c.en("planilla.pdf"), "de otro programa");
    EXPECT_TRUE(a.terminar().bien());
    EXPECT_EQ(leer(c.en("planilla.pdf")), "nuestro");
    EXPECT_EQ(c.nombres(), std::vector<std::string>{"planilla.pdf"});
}

// Every byte written, then the flush to the disk fails (a full or failing
// disk that said nothing before): nothing takes the name, no temporary file
// stays, and an earlier file at the name is left as it was.
TEST_P(EscrituraQueFalla, AlPasarAlDiscoNoDejaNadaBajoElNombre)
{
    const casofalla &caso = GetParam();
    carpetatemporal c;
    escribir(c.en("viejo.pdf"), "viejo");
    archivos::simularfalla(caso.numero, std::numeric_limits<std::size_t>::max());
    const archivos::resultado nuevo = archivos::escribirentero(c.fd(), "nuevo.pdf", "%PDF-1.4 …", existente::conservar);
    const archivos::resultado viejo = archivos::escribirentero(c.en("viejo.pdf"), "%PDF-1.4 …", existente::reemplazar);
    archivos::simularfalla(0);
    EXPECT_EQ(nuevo.numero, caso.numero);
    EXPECT_EQ(nuevo.motivo, std::string("no se pudo escribir «nuevo.pdf»: ") + caso.causa);
    EXPECT_EQ(viejo.numero, caso.numero);
    EXPECT_EQ(leer(c.en("viejo.pdf")), "viejo");
    EXPECT_EQ(c.nombres(), std::vector<std::string>{"viejo.pdf"});
}

// A name that would leave the folder is refused.
TEST(ArchivoEntero, NombreConBarra)
{
    carpetatemporal c;
    EXPECT_EQ(archivos::escribirentero(c.fd(), "../a.pdf", "x", existente::reemplazar).numero, EINVAL);
    EXPECT_TRUE(c.nombres().empty());
}

// --- Writes that fail for real: no simulated fault, the system's own calls ---

// How a file is written: whole, or in pieces of `pieza` bytes.
struct casoreal {
    const char *nombre;
    std::size_t bytes;  // how many bytes the file has
    std::size_t pieza;  // 0: written whole
    bool cabe;          // whether it fits the room there is
};

// Writes `bytes` bytes as `nombre` of the folder `carpeta`, whole or in
// pieces, replacing what is there.
archivos::resultado escribirreal(int carpeta, const std::string &nombre, const casoreal &caso)
{
    const std::string datos(caso.bytes, 'x');
    if (caso.pieza == 0) {
        return archivos::escribirentero(carpeta, nombre, datos, existente::reemplazar);
    }
    archivos::archivoentero a(carpeta, nombre, existente::reemplazar);
    if (archivos::resultado r = a.abrir(); !r.bien()) {
        return r;
    }
    for (std::size_t i = 0; i < datos.size(); i += caso.pieza) {
        a.escribir(std::string_view(datos).substr(i, caso.pieza));
    }
    return a.terminar();
}

// A disk that is really full: a file system of 64 KiB (tmpfs) mounted over a
// fresh folder for the test. Mounting needs root: skipped without it.
class DiscoChico : public testing::TestWithParam<casoreal> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0 ||
            ::mount("tmpfs", c_.ruta().c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") != 0) {
            GTEST_SKIP() << "hace falta root para montar un disco de 64 KiB";
        }
        montado_ = true;
        // The folder open before the mount is the one under it.
        fd_ = ::open(c_.ruta().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd_, 0);
    }
    void TearDown() override
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (montado_) {
            ::umount2(c_.ruta().c_str(), MNT_DETACH);
        }
    }

    carpetatemporal c_;
    bool montado_ = false;
    int fd_ = -1;
};

// What does not fit fails with the disk's own error and leaves the earlier
// file as it was and nothing beside it; the room the attempt took is given
// back, so that a file that fits is written after it.
TEST_P(DiscoChico, LoQueNoCabeNoDejaNadaAMedias)
{
    const casoreal &caso = GetParam();
    escribir(c_.en("a.pdf"), "viejo");
    const archivos::resultado r = escribirreal(fd_, "a.pdf", caso);
    if (caso.cabe) {
        EXPECT_TRUE(r.bien()) << r.motivo;
        EXPECT_EQ(leer(c_.en("a.pdf")).size(), caso.bytes);
    } else {
        EXPECT_EQ(r.numero, ENOSPC);
        EXPECT_EQ(r.motivo, "no se pudo escribir «a.pdf»: no queda lugar en el disco");
        EXPECT_EQ(leer(c_.en("a.pdf")), "viejo");
    }
    EXPECT_EQ(c_.nombres(), std::vector<std::string>{"a.pdf"});
    const archivos::resultado despues = archivos::escribirentero(fd_, "b.pdf", std::string(32768, 'y'), existente::conservar);
    EXPECT_TRUE(despues.bien()) << despues.motivo;
}

INSTANTIATE_TEST_SUITE_P(Archivos, DiscoChico,
                         testing::Values(casoreal{"entero", 200000, 0, false},
                                         casoreal{"por_partes", 200000, 4000, false},
                                         casoreal{"por_partes_grandes", 1 << 20, 100000, false},
                                         casoreal{"cabe_entero", 16384, 0, true},
                                         casoreal{"cabe_por_partes", 16384, 1000, true}),
                         [](const testing::TestParamInfo<casoreal> &i) { return std::string(i.param.nombre); });

// A process whose files may not grow past a size (RLIMIT_FSIZE, as a shell's
// ulimit -f sets it): the write beyond it fails with EFBIG (SIGXFSZ ignored,
// as liquidar's caller may have it). Run in a child process, which says with
// its status what it saw: 0 as expected, 1 written though it did not fit,
// 2 failed though it fitted, 3 another error number or message.
class LimiteDeTamano : public testing::TestWithParam<casoreal> {};

TEST_P(LimiteDeTamano, LoQueLoPasaNoDejaNadaAMedias)
{
    const casoreal &caso = GetParam();
    constexpr rlim_t tope = 65536;
    carpetatemporal c;
    escribir(c.en("a.pdf"), "viejo");
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        const rlimit limite{tope, tope};
        std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) {
            ::_exit(4);
        }
        const archivos::resultado r = escribirreal(c.fd(), "a.pdf", caso);
        if (caso.cabe) {
            ::_exit(r.bien() ? 0 : 2);
        }
        if (r.bien()) {
            ::_exit(1);
        }
        ::_exit(r.numero == EFBIG && r.motivo == "no se pudo escribir «a.pdf»: el archivo supera el tamaño permitido"
                    ? 0
                    : 3);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(leer(c.en("a.pdf")), caso.cabe ? std::string(caso.bytes, 'x') : std::string("viejo"));
    EXPECT_EQ(c.nombres(), std::vector<std::string>{"a.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Archivos, LimiteDeTamano,
                         testing::Values(casoreal{"entero", 200000, 0, false},
                                         casoreal{"un_byte_de_mas", 65537, 0, false},
                                         casoreal{"por_partes", 200000, 4000, false},
                                         casoreal{"por_partes_el_ultimo_byte", 65537, 65536, false},
                                         casoreal{"justo_el_tope", 65536, 0, true},
                                         casoreal{"justo_el_tope_por_partes", 65536, 1000, true}),
                         [](const testing::TestParamInfo<casoreal> &i) { return std::string(i.param.nombre); });

}  // namespace

namespace {

// --- The text cells of a CSV file ------------------------------------------

struct casocelda {
    const char *nombre;
    std::string texto;
    bool apostrofo;  // written with a leading apostrophe
};

class CeldaCsv : public testing::TestWithParam<casocelda> {};

// A text that begins as a formula does gets the apostrophe; a plain number,
// negative amounts included, stays a number; anything else stays as it is.
TEST_P(CeldaCsv, LlevaApostrofoSoloSiEmpiezaComoUnaFormula)
{
    const casocelda &c = GetParam();
    EXPECT_EQ(archivos::llevaapostrofo(c.texto), c.apostrofo);
}

// What is written is read back the same: the apostrophe written is dropped,
// and a cell written without one is read as it is.
TEST_P(CeldaCsv, SeLeeComoSeEscribio)
{
    const casocelda &c = GetParam();
    const std::string escrita = (c.apostrofo ? "'" : "") + c.texto;
    EXPECT_EQ(archivos::sinapostrofo(escrita), c.texto);
}

INSTANTIATE_TEST_SUITE_P(
    Archivos, CeldaCsv,
    testing::Values(casocelda{"igual", "=HYPERLINK(\"http://ejemplo\";\"Ana\")", true},
                    casocelda{"mas", "+54 343 555", true},
                    casocelda{"menos", "-Ana", true},
                    casocelda{"arroba", "@SUM(A1:A9)", true},
                    casocelda{"tabulador", "\t=1+1", true},
                    casocelda{"retorno", "\r=1+1", true},
                    casocelda{"solo_igual", "=", true},
                    casocelda{"solo_mas", "+", true},
                    casocelda{"solo_menos", "-", true},
                    casocelda{"solo_arroba", "@", true},
                    casocelda{"menos_y_separador", "-,", true},
                    casocelda{"dos_menos", "--5", true},
                    casocelda{"numero_con_miles", "-1.234,56", true},
                    casocelda{"numero_y_letras", "-12abc", true},
                    casocelda{"menos_y_espacio", "- 5", true},
                    casocelda{"importe_negativo_coma", "-1234,5678", false},
                    casocelda{"importe_negativo_punto", "-1234.5678", false},
                    casocelda{"entero_negativo", "-1", false},
                    casocelda{"con_signo_mas", "+3", false},
                    casocelda{"fraccion_negativa", "-,5", false},
                    casocelda{"cero_negativo", "-0", false},
                    casocelda{"numero", "2655,5386", false},
                    casocelda{"vacia", "", false},
                    casocelda{"letra", "Ana", false},
                    casocelda{"espacio_y_igual", " =1+1", false},
                    casocelda{"igual_en_medio", "Ana=Bea", false},
                    casocelda{"porcentaje", "30 %", false},
                    casocelda{"numeral", "#N/A", false},
                    casocelda{"salto_al_principio", "\nAna", false},
                    // A text already marked as a spreadsheet marks it keeps its
                    // apostrophe: one more is written before it.
                    casocelda{"apostrofo_e_igual", "'=1+1", true},
                    casocelda{"apostrofo_y_menos", "'-Ana", true},
                    casocelda{"apostrofo_y_numero", "'-5", true},
                    casocelda{"apostrofo_y_tabulador", "'\t=1", true},
                    casocelda{"dos_apostrofos_y_arroba", "''@x", true},
                    casocelda{"apostrofo_y_cifras", "'007", false},
                    casocelda{"apostrofo_solo", "'", false},
                    casocelda{"apostrofos_solos", "''", false}),
    [](const testing::TestParamInfo<casocelda> &i) { return std::string(i.param.nombre); });

struct casolectura {
    const char *nombre;
    std::string celda;
    std::string leida;
};

class CeldaCsvLeida : public testing::TestWithParam<casolectura> {};

// The reader drops one apostrophe, and only before a formula's first character.
TEST_P(CeldaCsvLeida, SinElApostrofoQueMarcaTexto)
{
    EXPECT_EQ(archivos::sinapostrofo(GetParam().celda), GetParam().leida);
}

INSTANTIATE_TEST_SUITE_P(
    Archivos, CeldaCsvLeida,
    testing::Values(casolectura{"igual", "'=1+1", "=1+1"}, casolectura{"mas", "'+3", "+3"},
                    casolectura{"menos_solo", "'-", "-"}, casolectura{"numero_negativo", "'-5", "-5"},
                    casolectura{"arroba", "'@x", "@x"}, casolectura{"tabulador", "'\tx", "\tx"},
                    casolectura{"retorno", "'\rx", "\rx"}, casolectura{"uno_solo", "''=1", "'=1"},
                    casolectura{"ante_cifras", "'007", "'007"}, casolectura{"ante_letra", "'Ana", "'Ana"},
                    casolectura{"apostrofo_solo", "'", "'"}, casolectura{"vacia", "", ""},
                    casolectura{"sin_apostrofo", "=1+1", "=1+1"}),
    [](const testing::TestParamInfo<casolectura> &i) { return std::string(i.param.nombre); });

}  // namespace
