#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (AddressSanitizer + UndefinedBehaviorSanitizer)
# in build-fuzz and runs them.
#
#   scripts/fuzz.sh [seconds]   each target for that long (default 60), the targets side by side
#                               when the machine has the cores (FUZZ_WORKERS workers each, default:
#                               the cores shared out), on a working corpus kept in
#                               build-fuzz/corpus/<target> (started from the committed seeds); a crash
#                               is saved to build-fuzz/findings/<target>/ and fuzzing goes on
#   scripts/fuzz.sh --ci        each target for a fixed number of runs from the committed seeds with
#                               a fixed seed, stopping at the first finding (scripts/test.sh)
#
# Only the library, the headless port and the fuzz targets are built. JOBS sets the build's
# parallelism (default: the number of cores). Prints the executions and findings of each target;
# exits non-zero when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh clang libclang-rt-14-dev cmake make pkg-config libgtest-dev libpng-dev

targets=(mem input text widget widget_band)
# Runs of each target in the CI setting: together about a minute and a half on one core.
declare -A ci_runs=([mem]=50000 [input]=40000 [text]=100000 [widget]=10000 [widget_band]=3000)
# The band-mode widget target starts from the widget target's seeds.
seeds_of() { echo "tests/fuzz/corpus/${1%_band}"; }

mode=long
seconds=60
if [ "${1:-}" = "--ci" ]; then
    mode=ci
elif [ -n "${1:-}" ]; then
    seconds=$1
fi
jobs=${JOBS:-$(nproc)}

cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGUI_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_targets

bin=build-fuzz/tests/fuzz
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The library takes no memory from the host: the widget target checks its own heap exactly after
# every input, so libFuzzer's per-input leak search (which runs an input again whenever the host's
# mallocs and frees differ) only costs time there.
declare -A extra=([widget]=-detect_leaks=0 [widget_band]=-detect_leaks=0)
workers=${FUZZ_WORKERS:-$(( $(nproc) / ${#targets[@]} > 0 ? $(nproc) / ${#targets[@]} : 1 ))}

# Runs one target; prints its summary line, then the first error of a failing run.
run_target() {
    local t=$1 log="build-fuzz/fuzz_$1.log" start runs crashes status
    start=$(date +%s)
    if [ "$mode" = ci ]; then
        # A scratch copy of the seeds, so the committed corpus never grows.
        work=$(mktemp -d)
        cp "$(seeds_of "$t")"/* "$work"/
        status=0
        "$bin/fuzz_$t" -seed=1 -runs="${ci_runs[$t]}" -max_len=2048 -close_fd_mask=1 ${extra[$t]:-} \
            -artifact_prefix="build-fuzz/$t-" "$work" >"$log" 2>&1 || status=$?
        rm -rf "$work"
        runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n1)
        crashes=0
        [ "$status" -eq 0 ] || crashes=1
    else
        local corpus findings before
        corpus=build-fuzz/corpus/$t
        findings=build-fuzz/findings/$t
        mkdir -p "$corpus" "$findings"
        cp -n "$(seeds_of "$t")"/* "$corpus"/ 2>/dev/null || true
        before=$(find "$findings" -type f | wc -l)
        # Fork mode keeps fuzzing after a crash; each one is saved under findings/.
        "$bin/fuzz_$t" -fork="$workers" ${extra[$t]:-} -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -max_total_time="$seconds" \
            -max_len=4096 -close_fd_mask=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || true
        runs=$(sed -n 's/^#\([0-9]*\):.*/\1/p' "$log" | tail -n1)
        crashes=$(($(find "$findings" -type f | wc -l) - before))
    fi
    echo "fuzz_$t: ${runs:-0} executions in $(($(date +%s) - start)) s, $crashes finding(s) (log: $log)"
    if [ "$crashes" -ne 0 ]; then
        grep -m1 -A12 -E "ERROR: AddressSanitizer|runtime error|fuzz check failed|ERROR: libFuzzer" "$log" || true
        return 1
    fi
}

found=0
if [ "$mode" = ci ]; then
    for t in "${targets[@]}"; do run_target "$t" || found=1; done
else
    # Side by side, each printing its summary when it ends.
    pids=()
    for t in "${targets[@]}"; do run_target "$t" & pids+=($!); done
    for p in "${pids[@]}"; do wait "$p" || found=1; done
fi
exit "$found"
