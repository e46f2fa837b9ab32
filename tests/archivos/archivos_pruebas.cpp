// A file written whole or not at all: what is left in the folder after a
// write that works, one that fails, and one that meets something at its name.
#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "archivos/archivoentero.h"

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

// A name that would leave the folder is refused.
TEST(ArchivoEntero, NombreConBarra)
{
    carpetatemporal c;
    EXPECT_EQ(archivos::escribirentero(c.fd(), "../a.pdf", "x", existente::reemplazar).numero, EINVAL);
    EXPECT_TRUE(c.nombres().empty());
}

}  // namespace
