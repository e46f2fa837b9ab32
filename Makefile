# make run   installs what is missing, builds and opens the program
# make test  installs what is missing, builds and runs every test
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench clean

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

clean:
	rm -rf $(BUILD)
