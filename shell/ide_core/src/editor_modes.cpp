/*
 * Keeps one overwrite flag for the whole program, off at start.
 */
#include "ide_core/editor_modes.h"

namespace shell {
namespace {

bool overwrite = false;

} // namespace

void SetOverwriteMode(bool on) { overwrite = on; }

bool OverwriteMode() { return overwrite; }

} // namespace shell
