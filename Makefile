# The two commands: `make run` starts the game in a window on its data, `make test`
# runs the whole test suite. Both set up the machine and build first.
PRESET ?= default
BUILD := build/$(PRESET)

.PHONY: setup build run test asan-test fuzz-test levels web web-test windows windows-test clean

setup:
	@bash scripts/bootstrap

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

run: build
	./$(BUILD)/tobralux --data $(BUILD)/data $(ARGS)

test: build
	ctest --preset $(PRESET)

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan

# The fuzz targets (clang, libFuzzer) once over their corpora in fuzz/corpus.
fuzz-test:
	@$(MAKE) --no-print-directory test PRESET=fuzz

# The game in the browser: build/web (the page) and build/web-node (the same game for
# node), with SDL compiled from Debian's sources and the data of the native build.
EMSDK_ENV := NODE_PATH=/usr/share/nodejs
web: build
	@bash scripts/library-sources build/library-sources
	@$(EMSDK_ENV) emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release \
	  -DTOBRALUX_SDL_SOURCES=$(CURDIR)/build/library-sources \
	  -DTOBRALUX_NATIVE_DATA=$(CURDIR)/$(BUILD)/data \
	  -DTOBRALUX_WEB_OUT=$(CURDIR)/build/web -DTOBRALUX_NODE_OUT=$(CURDIR)/build/web-node >/dev/null
	@$(EMSDK_ENV) cmake --build build/web-build -j2

# The browser build's tests: node against native, then the page in headless Chromium.
web-test: web
	bash tests/web/web_tests.sh $(BUILD)/tobralux build/web-node/tobralux.js $(BUILD)/data \
	  $(BUILD)/levelcheck build/web $(BUILD)/tobralux-quiz

# The game and its tools for Windows (mingw-w64), a zip and an installer in build/windows.
windows: build
	@bash scripts/library-sources build/library-sources
	@cmake -S . -B build/windows-build -DCMAKE_TOOLCHAIN_FILE=windows/mingw-toolchain.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DTOBRALUX_SDL_SOURCES=$(CURDIR)/build/library-sources \
	  -DTOBRALUX_NATIVE_BUILD=$(CURDIR)/$(BUILD) >/dev/null
	@cmake --build build/windows-build -j2
	@bash windows/package.sh build/windows-build $(BUILD)/data build/windows

# The Windows build's tests under wine.
windows-test: windows
	bash tests/windows/windows_tests.sh $(BUILD)/tobralux $(BUILD)/data $(BUILD)/levelcheck \
	  build/windows

# The shipped level pack (data/game) and docs/levels.md, made again from data/pack.
levels: build
	cmake -DPACKMAKER=$(BUILD)/packmaker -DLEVELCHECK=$(BUILD)/levelcheck -DOUT=data/game \
	  -DDOC=docs/levels.md -P data/pack/make_pack.cmake

clean:
	rm -rf build
