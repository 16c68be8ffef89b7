# The two commands: `make run` starts the game in a window on its data, `make test`
# runs the whole test suite. Both set up the machine and build first.
PRESET ?= default
BUILD := build/$(PRESET)

.PHONY: setup build run test asan-test fuzz-test levels clean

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

# The shipped level pack (data/game) and docs/levels.md, made again from data/pack.
levels: build
	cmake -DPACKMAKER=$(BUILD)/packmaker -DLEVELCHECK=$(BUILD)/levelcheck -DOUT=data/game \
	  -DDOC=docs/levels.md -P data/pack/make_pack.cmake

clean:
	rm -rf build
