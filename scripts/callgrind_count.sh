# Shared by the instruction-counting scripts (bench_ir.sh, bench_band_ir.sh, bench_panel_ir.sh).
# Source it after `cd` to the project's root.
#
#   bench_program BUILD_DIR TARGET       installs valgrind, builds TARGET in a Release tree and
#                                        prints the program's path
#   callgrind_ir FUNCTION OUT PROGRAM ARGS...
#                                        runs PROGRAM under callgrind counting only inside FUNCTION,
#                                        its output in OUT.once, the profile in OUT.cg, stderr in
#                                        OUT.log; prints the instructions counted

bench_program() {
    local build=$1 target=$2
    bash scripts/install_deps.sh valgrind >&2
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j2 --target "$target" >/dev/null
    echo "$build/bench/$target"
}

callgrind_ir() {
    local function=$1 out=$2
    shift 2
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$function" \
        --callgrind-out-file="$out.cg" "$@" >"$out.once" 2>"$out.log"
    awk '/^summary:/ {print $2; exit}' "$out.cg"
}
