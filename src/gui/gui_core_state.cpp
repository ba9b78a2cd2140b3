// The library's one global record. Kept in its own unit so that modules which only read it do
// not pull start-up and the pass into a link.
#include "gui_core.h"

gui_core_obj gui_core;
