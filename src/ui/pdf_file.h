#pragma once
// A PDF file printed whole or not at all. Qt's printer writes its PDF file
// in place as it goes, so a full disk would leave the user's previous file
// cut off. Here the printer writes into a scratch folder instead; the file is
// taken only when it is whole (it ends with "%%EOF"), and the atomic writer
// puts it over the target.

#include <QPrinter>
#include <functional>
#include <string>

#include "storage/atomic_file.h"

namespace hx::ui {

struct [[nodiscard]] PdfPrint {
    bool painted = false;          // `paint` finished
    bool to_file = false;          // the printer prints to a PDF file
    storage::WriteResult written;  // the PDF file, when `to_file`
    bool ok() const { return painted && written.ok(); }
};

// Runs `paint` (which paints on `printer` and says whether it finished). A
// printer that prints to a PDF file prints through a scratch file as above;
// any other printer is painted on directly.
PdfPrint print_pdf_safely(QPrinter& printer, const std::function<bool()>& paint);

// "The PDF file NAME could not be written in FOLDER (REASON). The previous
// file, if any, is unchanged."
std::string pdf_failure_message(const QString& file, const storage::WriteResult& failed);

}  // namespace hx::ui
