// Every setting of gui_config.h away from its default, for config_test.cpp (the library, the
// harness and the headless port are built once more with this header as GUI_CONFIG_FILE).
#pragma once

#define GUI_CONFIG_THREAD_STACK_SIZE 4096
#define GUI_CONFIG_THREAD_PRIORITY 3
#define GUI_CONFIG_TOUCH_QUEUE_RECORDS 4
#define GUI_CONFIG_KEY_QUEUE_RECORDS 3
#define GUI_CONFIG_CORE_MBOX_CAPACITY 8
#define GUI_CONFIG_CLICK_LONG_MS 800
#define GUI_CONFIG_CLICK_DOUBLE_MS 500
#define GUI_CONFIG_CLICK_DOUBLE_DIST 60
#define GUI_CONFIG_GLYPH_CACHE_BYTES 1024
#define GUI_CONFIG_DIRTY_RECTS 2
#define GUI_CONFIG_MESSAGES 0
#define GUI_CONFIG_CHECK_DETAILS 1
