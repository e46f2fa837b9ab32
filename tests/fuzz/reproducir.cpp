// Replays a fuzz target on the files of its corpus, for compilers without
// libFuzzer: every file (or every file in a folder) given on the command line
// is one input. Any crash or sanitizer report fails the run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t largo);

namespace {

void reproducir(const std::filesystem::path &archivo)
{
    std::ifstream entrada(archivo, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char **argv)
{
    std::size_t cantidad = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path ruta(argv[i]);
        if (std::filesystem::is_directory(ruta)) {
            for (const auto &e : std::filesystem::recursive_directory_iterator(ruta)) {
                if (e.is_regular_file()) {
                    reproducir(e.path());
                    ++cantidad;
                }
            }
        } else {
            reproducir(ruta);
            ++cantidad;
        }
    }
    std::printf("%zu entradas reproducidas sin fallas\n", cantidad);
    return cantidad > 0 ? 0 : 1;
}
