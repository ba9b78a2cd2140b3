/* Memory of QEMU's mps2-an386 board (Cortex-M4), as its memory tree shows it:
 *   0x00000000  4 MiB  ZBT SSRAM1: the image, read-only here as a flash would be
 *   0x20000000  4 MiB  ZBT SSRAM2/3: data, bss and the stack (the panel firmware: its band
 *                      buffer and heap too, the RAM an MCU has on chip)
 *   0x21000000 16 MiB  PSRAM: the two frame buffers (2 x 1,536,000 bytes) and the 4 MiB heap;
 *                      the panel firmware's model of the panel's own picture memory
 * QEMU loads the image's segments where they are linked; reset reads the stack pointer and the
 * entry from the vector table at 0.
 */
ENTRY(Reset_Handler)

MEMORY
{
    FLASH (rx)  : ORIGIN = 0x00000000, LENGTH = 4M
    RAM   (rwx) : ORIGIN = 0x20000000, LENGTH = 4M
    PSRAM (rw)  : ORIGIN = 0x21000000, LENGTH = 16M
}

STACK_SIZE = 16K;
/* A firmware whose own code allocates with the C library links with --defsym=C_HEAP_SIZE=... */
C_HEAP_SIZE = DEFINED(C_HEAP_SIZE) ? C_HEAP_SIZE : 4K;

SECTIONS
{
    .text :
    {
        KEEP(*(.vectors))
        *(.text .text.*)
        *(.rodata .rodata.*)
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
    } > FLASH

    .ARM.exidx :
    {
        *(.ARM.exidx* .gnu.linkonce.armexidx.*)
    } > FLASH

    /* Initial values live in flash after the code; the reset handler copies them. */
    .data : ALIGN(4)
    {
        __data_start = .;
        *(.data .data.*)
        . = ALIGN(4);
        __data_end = .;
    } > RAM AT > FLASH
    __data_load = LOADADDR(.data);

    /* Frame buffers and heap first, so that the general .bss below does not take them. */
    .frames (NOLOAD) : ALIGN(8)
    {
        *(.bss.gui_frames .bss.gui_frames.*)
        *(.bss.gui_heap .bss.gui_heap.*)
        *(.bss.gui_panel .bss.gui_panel.*)
    } > PSRAM

    /* Band buffers and a heap in on-chip RAM, apart from .bss so that they are counted apart. */
    .sram (NOLOAD) : ALIGN(8)
    {
        *(.bss.gui_band .bss.gui_band.*)
        *(.bss.gui_sram_heap .bss.gui_sram_heap.*)
    } > RAM

    .bss (NOLOAD) : ALIGN(4)
    {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        __bss_end = .;
    } > RAM

    /* The C library's own heap (stdio's buffer and file records): its sbrk starts at end and
       the reset handler limits it to this region. The library never uses it. */
    .c_heap (NOLOAD) : ALIGN(8)
    {
        end = .;
        __end__ = .;
        . += C_HEAP_SIZE;
        __c_heap_end = .;
    } > RAM

    .stack (NOLOAD) : ALIGN(8)
    {
        __stack_bottom = .;
        . += STACK_SIZE;
        __stack_top = .;
    } > RAM
}
