# Reads a GNU ld map and prints what the linked image keeps (after --gc-sections) in flash and in
# static RAM, by group of object files. The groups come from CMake's build tree: the library's
# archive (libgui.a, its font data apart), the demonstration's and the bare-metal port's archives,
# and the firmware's own objects; everything else is the C and compiler run-time library. Flash is .text, .ARM.exidx and the initial values of .data; static RAM is .data and
# .bss. The frame buffers (or band buffers and the panel's memory), the heaps and the stack are
# their own sections and are listed apart.
#
#   awk -f firmware/map_sizes.awk build-cortex-m/arm/firmware/gui_firmware.map
function hex(s,    i, c, v) {
    v = 0
    s = tolower(s)
    sub(/^0x/, "", s)
    for (i = 1; i <= length(s); i++) {
        c = index("0123456789abcdef", substr(s, i, 1)) - 1
        v = v * 16 + c
    }
    return v
}
function group(file) {
    if (file == "(alignment)") return "alignment"
    if (file ~ /(^|\/)libgui\.a\((gui_font_|gui_fonts_table)/) return "fonts"
    if (file ~ /(^|\/)libgui\.a\(/) return "library"
    if (file ~ /(^|\/)libdemo_app\.a\(/) return "demo"
    if (file ~ /(^|\/)libgui_port_baremetal\.a\(/) return "port"
    if (file ~ /(^|\/)CMakeFiles\/[^\/]*\.dir\//) return "firmware"
    return "C library"
}
function record(size, file,    g, o) {
    if (size == 0) return
    g = group(file)
    if (out == ".text" || out == ".ARM.exidx") flash[g] += size
    else if (out == ".data") { flash[g] += size; ram[g] += size }
    else if (out == ".bss") ram[g] += size
    else if (out == ".frames" || out == ".sram" || out == ".c_heap" || out == ".stack") apart[out] += size
    else return
    if (g == "library" && out != ".ARM.exidx") {
        o = file
        sub(/.*\(/, "", o)
        sub(/\.cpp\.obj\)$/, "", o)
        lib_seen[o] = 1
        if (out == ".text" || out == ".data") lib_flash[o] += size
        if (out == ".data" || out == ".bss") lib_ram[o] += size
    }
}
/^Linker script and memory map/ { in_map = 1; next }
!in_map { next }
/^\/DISCARD\// { out = ""; next }
# An output section: its name starts the line.
/^\.[A-Za-z_]/ { out = $1; pending = 0; next }
# *fill* between input sections: alignment, counted with the section it pads.
/^ \*fill\*/ { if (NF >= 3) record(hex($3), "(alignment)"); next }
# An input section: name, address, size and object on one line, or the name alone and the rest
# on the next line.
/^ [.A-Za-z_]/ {
    if (NF >= 4 && $2 ~ /^0x/) record(hex($3), $4)
    else if (NF == 1) pending = 1
    next
}
/^ +0x/ && pending { pending = 0; if (NF >= 3) record(hex($2), $3); next }
{ pending = 0 }
END {
    printf "%-12s %9s %9s\n", "group", "flash", "RAM"
    n = split("library|fonts|demo|port|firmware|C library|alignment", names, "|")
    for (i = 1; i <= n; i++) {
        g = names[i]
        printf "%-12s %9d %9d\n", g, flash[g], ram[g]
        total_flash += flash[g]
        total_ram += ram[g]
    }
    printf "%-12s %9d %9d\n", "total", total_flash, total_ram
    if (apart[".sram"] > 0)
        printf "apart: band buffers and heap %d, panel memory %d, C library heap %d, stack %d\n", apart[".sram"], apart[".frames"], apart[".c_heap"], apart[".stack"]
    else
        printf "apart: frame buffers and heap %d, C library heap %d, stack %d\n", apart[".frames"], apart[".c_heap"], apart[".stack"]
    printf "library by object (flash, RAM):\n"
    for (o in lib_seen) printf "  %-28s %7d %5d\n", o, lib_flash[o], lib_ram[o]
}
