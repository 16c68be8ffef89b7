# The two commands: `make run` starts the game in a window on its data, `make test`
# runs the whole test suite. Both set up the machine (scripts/bootstrap, for their
# purpose only) and build first.
#   PRESET=default|debug|asan   the native build tree (build/$(PRESET))
#   LABELS=unit                 make test runs only the tests with this label
#                               (unit, e2e, window; web and windows in their trees)
PRESET ?= default
BUILD := build/$(PRESET)
LABELS ?=
CTEST_LABELS := $(if $(LABELS),-L '$(LABELS)')

.PHONY: setup build run test asan-test fuzz-test data native-tools library-sources levels \
        web web-test windows windows-test clean

setup:
	@bash scripts/bootstrap run

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

run: build
	./$(BUILD)/tobralux --data $(BUILD)/data $(ARGS)

test:
	@bash scripts/bootstrap test
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)
	ctest --preset $(PRESET) $(CTEST_LABELS)

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan

# The fuzz targets (clang, libFuzzer) once over their corpora in fuzz/corpus; the fuzz
# tree builds the targets and what they link, nothing else.
fuzz-test:
	@bash scripts/bootstrap test
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	ctest --preset fuzz

# What the cross builds take from the native tree: the game's data (assetgen and what it
# makes), not the whole tree; their tests compare with the native programs.
data:
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target generated_data handmade_data
native-tools:
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target tobralux levelcheck tobralux-quiz

library-sources:
	@bash scripts/library-sources build/library-sources

# The game in the browser: build/web (the page) and build/web-node (the same game for
# node), with SDL compiled from Debian's sources.
web:
	@bash scripts/bootstrap web
	@$(MAKE) --no-print-directory data library-sources
	@cmake --preset web >/dev/null
	@cmake --build --preset web

# The browser build's tests (label web): node against native, the page in Chromium.
web-test: web native-tools
	ctest --preset web

# The game and its tools for Windows (mingw-w64), a zip and an installer in build/windows;
# both carry the web game's page, so the page is built first.
windows:
	@bash scripts/bootstrap windows
	@$(MAKE) --no-print-directory web
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows

# The Windows build's tests under wine (label windows).
windows-test: windows native-tools
	ctest --preset windows

# The shipped level pack (data/game) and docs/levels.md, made again from data/pack.
levels: build
	cmake -DPACKMAKER=$(BUILD)/packmaker -DLEVELCHECK=$(BUILD)/levelcheck -DOUT=data/game \
	  -DDOC=docs/levels.md -P data/pack/make_pack.cmake

clean:
	rm -rf build
