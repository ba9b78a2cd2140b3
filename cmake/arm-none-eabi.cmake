# Toolchain file for a bare-metal ARM Cortex-M build with Debian's gcc-arm-none-eabi and newlib
# (packages gcc-arm-none-eabi, libnewlib-arm-none-eabi, libstdc++-arm-none-eabi-newlib):
#
#   cmake -S . -B build-arm -DCMAKE_TOOLCHAIN_FILE=cmake/arm-none-eabi.cmake
#   cmake --build build-arm          # the library, the bare-metal port (and the firmware with -DGUI_FIRMWARE=ON)
#
# GUI_ARM_CPU_FLAGS chooses the core; the default is a Cortex-M4 with its single-precision FPU.
# A board project passes the same file and links gui::gui and gui::port_baremetal.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_ASM_COMPILER arm-none-eabi-gcc)
find_program(CMAKE_OBJCOPY arm-none-eabi-objcopy)
find_program(CMAKE_SIZE arm-none-eabi-size)

# Nothing can run or link without a board's start-up code and link script: the compiler checks
# build a static library instead of a program.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(GUI_ARM_CPU_FLAGS "-mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16"
    CACHE STRING "Compiler flags that choose the Cortex-M core and its floating point")
# Every function and object in a section of its own, so that --gc-sections drops what is unused.
set(CMAKE_C_FLAGS_INIT "${GUI_ARM_CPU_FLAGS} -ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "${GUI_ARM_CPU_FLAGS} -ffunction-sections -fdata-sections")
set(CMAKE_ASM_FLAGS_INIT "${GUI_ARM_CPU_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${GUI_ARM_CPU_FLAGS} -Wl,--gc-sections")

# GNU ld's archive group, for $<LINK_GROUP:RESCAN,...> (CMake defines it only for hosted systems).
set(CMAKE_C_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")
set(CMAKE_C_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)

# Tools such as pkg-config are the host's; the library's CMake skips the ports that need an OS.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
