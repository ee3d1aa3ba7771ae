#!/usr/bin/env bash
# Builds the SOAP envelope reader's fuzz target with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer), writes its seeds (the
# response envelopes the tests write for every operation, and the tests'
# table of responses), and runs it.
#   fuzz/soap/run.sh [SECONDS]        default 600; the log goes to build-fuzz-soap/fuzz.log
# Needs the project's build (./scripts/configure.sh) for the seed-writing
# tests, and clang: fuzz/soap/install-deps.sh installs it.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
fuzz_dir=build-fuzz-soap
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

if [ ! -f "$fuzz_dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S fuzz/soap -B "$fuzz_dir" -G Ninja >"$fuzz_dir.configure.log" 2>&1 || {
    cat "$fuzz_dir.configure.log" >&2
    exit 1
  }
fi
cmake --build "$fuzz_dir" -- -j2 >"$fuzz_dir.build.log" 2>&1 || {
  grep -E "error|FAILED" -A5 "$fuzz_dir.build.log" | head -n 60 >&2
  exit 1
}

# Seeds, from the tests of the project's own build.
cmake --build build --target contracts_tests soap_tests -- -j2 >"$fuzz_dir.seeds.log" 2>&1
seeds="$fuzz_dir/seeds"
corpus="$fuzz_dir/corpus"
mkdir -p "$seeds" "$corpus" "$fuzz_dir/crashes"
ORBEX_SOAP_SEED_DIR="$PWD/$seeds" build/bin/contracts_tests --gtest_filter='*EveryOperationRoundTrips*' >>"$fuzz_dir.seeds.log"
ORBEX_SOAP_SEED_DIR="$PWD/$seeds" build/bin/soap_tests --gtest_filter='Envelopes/ResponseTable.*' >>"$fuzz_dir.seeds.log"
echo "fuzz/soap: $(ls "$seeds" | wc -l) seeds; running for $seconds s (log: $fuzz_dir/fuzz.log)"

# The reader refuses envelopes over 64 MiB; inputs stay far below that, so
# memory beyond a few hundred MiB would be a leak or an unbounded structure.
ASAN_OPTIONS=detect_leaks=1 "$fuzz_dir/fuzz_soap_envelope_reader" \
  -max_total_time="$seconds" -max_len=200000 -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=512 \
  -print_final_stats=1 -artifact_prefix="$fuzz_dir/crashes/" "$corpus" "$seeds" fuzz/soap/corpus >"$fuzz_dir/fuzz.log" 2>&1 || {
  tail -n 40 "$fuzz_dir/fuzz.log" >&2
  exit 1
}
grep -E "^stat::|Done" "$fuzz_dir/fuzz.log"
