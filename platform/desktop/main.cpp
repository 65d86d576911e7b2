// The winding-scheme program: the drawing routine on the desktop runtime.
#include "program.h"
#include "start_up.h"

int main(int argc, char** argv) {
    platform::desktop::run_desktop(argc, argv, [](platform::Runtime& rt) {
        winding_scheme::Program program(rt);
        winding_scheme::winding_scheme_main(program);
    });
}
