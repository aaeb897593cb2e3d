# The two commands of the README, plus the bench. Each installs what is missing first and
# builds only what it runs: `run` the program, `test` the tests (and the program the desktop
# session test starts), `bench` the bench; `build` builds all three.
BUILD ?= build
JOBS ?= $(shell nproc)
COMPILE = cmake --build $(BUILD) -j $(JOBS)

.PHONY: run test bench build configure deps clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@$(COMPILE)

run: configure
	@$(COMPILE) --target shop-erp
	$(BUILD)/shop-erp

test: configure
	@$(COMPILE) --target shop_tests
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: configure
	@$(COMPILE) --target shop-bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/shop-bench

clean:
	rm -rf $(BUILD)
