# make run   installs what is missing, builds and opens the program
# make test  installs what is missing, builds and runs every test, installs a build
#            of the programs alone, builds and checks the Debian package, then builds
#            the whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer
#            and runs it there too
# make screenshots  pictures of every window and of the pay slip in doc/capturas/ (needs no display)
# make web   installs emscripten if missing and builds the web page, one HTML file:
#            $(WEB)/haberes.html, and prints its SHA-256 (also in haberes.html.sha256)
# make package  builds the Debian package haberes_<version>_<arch>.deb in $(PAQUETE)
# make test-paquete  builds it and checks it: lintian, hardening, the page
BUILD ?= build
SANITIZADO ?= build-san
SAN_FLAGS = -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all
CMAKE_FLAGS ?=
PAQUETE ?= build-paquete
FUZZ ?= build-fuzz
WEB ?= build-web
FUZZ_SEGUNDOS ?= 600
FUZZ_OBJETIVOS = lecturas calculo liquidar libro
# The page that make web builds, and axe-core for its accessibility test
# (web/package-lock.json; read by the test, never put into the page).
PAGINA ?= $(WEB)/haberes.html
AXE = web/node_modules/axe-core/axe.min.js

.PHONY: all deps configure build run test test-paquete test-sanitizado bench fuzz package screenshots web clean

all: build

deps:
	@herramientas/instalar-dependencias

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

# Only the two programs and the PDF module liquidar loads: no tests, benchmarks or fuzz targets.
# The first run takes minutes: each step says what it does before it starts.
run:
	@echo "make run 1/4: paquetes de Debian que falten (apt-get, sólo si falta alguno)"
	@herramientas/instalar-dependencias
	@echo "make run 2/4: configurando $(BUILD)/ con CMake y Ninja"
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@echo "make run 3/4: compilando haberes, liquidar y el módulo PDF (la primera vez, varios minutos)"
	@cmake --build $(BUILD) --target haberes liquidar liquidarpdf
	@echo "make run 4/4: abriendo el programa"
	@herramientas/abrir $(BUILD)

# The tests include the web page's, in a headless browser: installed first.
# Then the Debian package is built and checked as it will be installed.
test:
	@herramientas/instalar-dependencias web
	@$(MAKE) --no-print-directory build $(AXE)
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
	@tests/empaque/instalar-tras-programas . $(BUILD)-programas
	@$(MAKE) --no-print-directory test-paquete
	@$(MAKE) --no-print-directory test-sanitizado

# lintian without errors or warnings, full hardening, the page and its checksum.
test-paquete: package
	@tests/empaque/comprobar-paquete $(PAQUETE)/haberes_*.deb

# Any sanitizer report ends the test that raised it, and so the run.
test-sanitizado: deps
	@cmake -S . -B $(SANITIZADO) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHABERES_BENCH=OFF -DHABERES_WEB=OFF \
		-DCMAKE_CXX_FLAGS="$(SAN_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	@cmake --build $(SANITIZADO)
	@cd $(SANITIZADO) && QT_QPA_PLATFORM=offscreen \
		ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j2

bench: build web
	@herramientas/instalar-dependencias bench
	@$(BUILD)/bench/calculo_bench
	@$(BUILD)/bench/diagnostico_acierto 1000
	@QT_QPA_PLATFORM=offscreen $(BUILD)/bench/ventanas/calcular_pintado
	@bench/liquidar-planilla $(BUILD)/liquidar/liquidar
	@bench/liquidar-libro $(BUILD)/liquidar/liquidar
	@bench/liquidar-frente-a-jq $(BUILD)/liquidar/liquidar
	@bench/liquidar-hilos $(BUILD)/liquidar/liquidar
	@bench/boletas.sh $(BUILD)
	@bench/arranque-ventanas $(BUILD)
	@bench/planilla-ventana $(BUILD)
	@/usr/bin/python3 web/pruebas/medir_pagina.py $(PAGINA)

# Fuzzes each target for FUZZ_SEGUNDOS seconds with libFuzzer (clang). New inputs
# go to $(FUZZ)/corpus; what crashes goes to $(FUZZ)/hallazgos, to be added to
# tests/fuzz/corpus as a regression case once fixed.
fuzz:
	@herramientas/instalar-dependencias fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DHABERES_FUZZ=ON -DHABERES_BENCH=OFF \
		-DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
	@cmake --build $(FUZZ) --target $(addprefix fuzz_,$(FUZZ_OBJETIVOS))
	@mkdir -p $(FUZZ)/hallazgos
	@for o in $(FUZZ_OBJETIVOS); do \
		mkdir -p $(FUZZ)/corpus/$$o; \
		echo "== fuzz_$$o: $(FUZZ_SEGUNDOS) s"; \
		$(FUZZ)/tests/fuzz/fuzz_$$o -max_total_time=$(FUZZ_SEGUNDOS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ)/hallazgos/$$o- $(FUZZ)/corpus/$$o tests/fuzz/corpus/$$o \
			>$(FUZZ)/fuzz_$$o.log 2>&1 || { tail -n 60 $(FUZZ)/fuzz_$$o.log; exit 1; }; \
		grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' \
			$(FUZZ)/fuzz_$$o.log; \
	done

# The engine compiled to WebAssembly, and the page with it inside when the
# page's files are there; the sizes it ends with, raw and gzipped.
web:
	@herramientas/instalar-dependencias web
	@web/construir $(WEB)
	@if [ -e web/pagina.html ]; then \
		web/armar $(WEB)/motor.js $(WEB)/haberes.html && \
		echo "página: $(WEB)/haberes.html, $$(stat -c %s $(WEB)/haberes.html) bytes," \
			"$$(gzip -9c $(WEB)/haberes.html | wc -c) con gzip" && \
		echo "SHA-256: $$(cut -d' ' -f1 $(WEB)/haberes.html.sha256) (en $(WEB)/haberes.html.sha256)"; \
	fi

# Its own build, without tests or benchmarks, installed under /usr, with
# Debian's hardening flags (dpkg-buildflags, every feature on: stack
# protector, _FORTIFY_SOURCE=2 at -O2, PIE, read-only relocations bound now).
PAQUETE_ENTORNO = DEB_BUILD_MAINT_OPTIONS=hardening=+all
package: deps
	@herramientas/instalar-dependencias web
	@cmake -S . -B $(PAQUETE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
		-DHABERES_PRUEBAS=OFF -DHABERES_BENCH=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
		-DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG \
		-DCMAKE_CXX_FLAGS="$$($(PAQUETE_ENTORNO) dpkg-buildflags --get CPPFLAGS) $$($(PAQUETE_ENTORNO) dpkg-buildflags --get CXXFLAGS)" \
		-DCMAKE_C_FLAGS="$$($(PAQUETE_ENTORNO) dpkg-buildflags --get CPPFLAGS) $$($(PAQUETE_ENTORNO) dpkg-buildflags --get CFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(PAQUETE_ENTORNO) dpkg-buildflags --get LDFLAGS)" \
		-DCMAKE_SHARED_LINKER_FLAGS="$$($(PAQUETE_ENTORNO) dpkg-buildflags --get LDFLAGS)" \
		-DCMAKE_MODULE_LINKER_FLAGS="$$($(PAQUETE_ENTORNO) dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build $(PAQUETE) --target package

CAPTURAS ?= doc/capturas

EJEMPLO = {"docente":"Ana","basecalculo":"cargo","codigocargo":"604","antiguedad":4,"Iosper":true,"APORTEJUB":true,"periodo":"03/2010","legajo":"4711","cuil":"20-12345678-6","escuela":"Escuela N.º 12 «Mariano Moreno»"}

screenshots: build web
	@mkdir -p $(CAPTURAS)
	@QT_QPA_PLATFORM=offscreen $(BUILD)/tests/ventanas/capturas $(CAPTURAS)
	@rm -rf $(BUILD)/pagina && printf '%s\n' '$(EJEMPLO)' | \
		$(BUILD)/liquidar/liquidar --locale es_AR --pdf $(BUILD)/pagina >/dev/null
	@pdftoppm -png -r 96 -singlefile $(BUILD)/pagina/*.pdf $(CAPTURAS)/pagina-recibo
	@pdftoppm -png -r 96 -singlefile $(CAPTURAS)/reclamo.pdf $(CAPTURAS)/reclamo && rm -f $(CAPTURAS)/reclamo.pdf
	@pdftoppm -png -r 96 -singlefile $(CAPTURAS)/reclamo-causa.pdf $(CAPTURAS)/reclamo-causa && \
		rm -f $(CAPTURAS)/reclamo-causa.pdf
	@/usr/bin/python3 web/pruebas/capturas_pagina.py $(PAGINA) $(CAPTURAS) >/dev/null
	@echo "capturas en $(CAPTURAS)/"

$(AXE): web/package-lock.json
	@cd web && npm ci --ignore-scripts --no-audit --no-fund >/dev/null
	@touch $@

clean:
	rm -rf $(BUILD) $(BUILD)-programas $(SANITIZADO) $(PAQUETE) $(WEB)
