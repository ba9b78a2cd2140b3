#!/usr/bin/env bash
# Writes the firmware's size figures into the documents, or checks that they are there. The
# figures are marked in README.md, docs/PORTING.md and docs/PERFORMANCE.md as
#
#   <!-- size:library.flash -->53,647<!-- /size -->
#
# and come from one run of scripts/test_cortex_m.sh: the linked firmware's groups
# (build-cortex-m/sizes.txt: library, fonts, demo, port, firmware, clib, alignment, total, each
# .flash and .ram) and its measures (build-cortex-m/firmware.out: stack.used, c_heap.used).
# Numbers are written with thousands separators.
#
#   scripts/doc_figures.sh --check [build-cortex-m]   # exit 1 and list every stale figure
#   scripts/doc_figures.sh --write [build-cortex-m]   # rewrite the marked figures
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:?--check or --write}
out=${2:-build-cortex-m}
docs=(README.md docs/PORTING.md docs/PERFORMANCE.md)

# key=value lines from the run.
figures=$(
    awk 'NR == 1 {next} /^apart/ {exit}
         {if ($1 == "C") {name = "clib"; f = $3; r = $4} else {name = $1; f = $2; r = $3}
          print name ".flash=" f; print name ".ram=" r}' "$out/sizes.txt"
    awk '$1 == "measure" && $2 == "stack" && $3 == "used" {print "stack.used=" $4}
         $1 == "measure" && $2 == "C" && $4 == "heap" && $5 == "used" {print "c_heap.used=" $6}' "$out/firmware.out"
)
[ -n "$figures" ] || { echo "no figures in $out (run scripts/test_cortex_m.sh first)"; exit 1; }

FIGURES="$figures" perl -e '
    use strict;
    my ($mode, @files) = @ARGV;
    my %v = map { /^([^=]+)=(\d+)$/ ? ($1, $2) : () } split /\n/, $ENV{FIGURES};
    sub grouped { my $n = reverse shift; $n =~ s/(\d{3})(?=\d)/$1,/g; return scalar reverse $n; }
    my $stale = 0;
    for my $file (@files) {
        open my $in, "<", $file or die "$file: $!";
        local $/; my $text = <$in>; close $in;
        my $new = $text;
        $new =~ s{(<!-- size:([\w.]+) -->)([^<]*)(<!-- /size -->)}{
            my ($open, $key, $old, $close) = ($1, $2, $3, $4);
            die "$file: no figure named $key\n" unless exists $v{$key};
            my $want = grouped($v{$key});
            if ($old ne $want) { print "$file: $key is $old, the firmware says $want\n"; $stale++; }
            "$open$want$close"
        }ge;
        if ($mode eq "--write" && $new ne $text) { open my $o, ">", $file or die; print $o $new; close $o; }
    }
    exit($mode eq "--check" && $stale ? 1 : 0);
' -- "$mode" "${docs[@]}"
