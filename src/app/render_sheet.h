#pragma once
// `helivex --render-sheet CASE.json OUT.pdf|OUT.png`: the drawing sheet of a
// case (as `helivex-cli sheet` runs it) in its real view, printed through its
// own Print path to a PDF file, or its Copy image saved as PNG.

#include <QString>

namespace hx::app {

// Returns the program's exit code: 0 written, 1 the sheet could not be
// printed or copied, 2 a case that cannot be run.
int render_sheet(const QString& case_file, const QString& output);

}  // namespace hx::app
