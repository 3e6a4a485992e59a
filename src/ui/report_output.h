#pragma once
// "Report" and "Print Report" on the entry screens: the calculation report
// of the design on the screen (control/calc_report.h), saved as a PDF file
// or printed through the print dialog. The file is the one the command-line
// tool writes (export/report_pdf.h); the printer draws the same pages.

#include <QString>

#include "control/session.h"
#include "model/tolerances.h"
#include "report/calc_report.h"

class QPainter;
class QPrinter;
class QWidget;

namespace hx::ui {

// The paper of the system locale: Letter where the locale measures in US
// units, else A4.
report::Paper locale_paper();

// The default file name of a report: the part number ("8572345.pdf"), or
// "report.pdf" without one; characters a file name cannot hold become '_'.
QString report_file_name(const report::CalcReport& report);

// Asks for the file name and writes the report of the wire screen (`flat`
// false) or the flat screen; messages go through the session's platform.
// Returns true when a file was written. `lot`: the Tolerances window's, when
// it is open (control::calc_report).
bool save_report(QWidget* parent, control::Session& s, bool flat,
                 const model::TolerancesModel* lot = nullptr);
// Writes the report to `file` without asking (the dialog's answer).
bool save_report_to(control::Session& s, bool flat, const QString& file,
                    const model::TolerancesModel* lot = nullptr);

// Prints the report through the print dialog.
void print_calc_report(QWidget* parent, control::Session& s, bool flat,
                       const model::TolerancesModel* lot = nullptr);

// Draws laid-out pages on a printer, a page each; false when the printer
// could not be started.
bool paint_report_pages(QPrinter& printer, const report::PagedReport& pages);

}  // namespace hx::ui
