# make run   installs what is missing, builds and opens the program
# make test  installs what is missing, builds and runs every test
# make screenshots  pictures of every window in capturas/ (needs no display)
# make package  builds the Debian package haberes_<version>_<arch>.deb in $(PAQUETE)
BUILD ?= build
CMAKE_FLAGS ?=
PAQUETE ?= build-paquete

.PHONY: all deps configure build run test bench package screenshots clean

all: build

deps:
	@herramientas/instalar-dependencias

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	@herramientas/abrir $(BUILD)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

bench: build
	@$(BUILD)/bench/calculo_bench
	@QT_QPA_PLATFORM=offscreen $(BUILD)/bench/ventanas/calcular_pintado

# Its own build, without tests or benchmarks, installed under /usr.
package: deps
	@cmake -S . -B $(PAQUETE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
		-DHABERES_PRUEBAS=OFF -DHABERES_BENCH=OFF >/dev/null
	@cmake --build $(PAQUETE) --target package

screenshots: build
	@QT_QPA_PLATFORM=offscreen $(BUILD)/tests/ventanas/capturas capturas

clean:
	rm -rf $(BUILD)
