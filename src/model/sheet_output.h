#pragma once
// How a drawing sheet reaches the printer and the clipboard. The Qt program
// draws the sheet as vectors on the printer's page and as an image on the
// clipboard; tests bring a fake. A session without one has no printer.

namespace hx::model {

struct DrawingSheet;

enum class SheetPrint {
    printed,
    cancelled,   // the user closed the print dialog
    no_printer,  // there is no printer to print on
    failed,      // the printer did not take the page
};

class SheetOutput {
  public:
    virtual ~SheetOutput() = default;
    // The sheet on one landscape page, through the platform's print dialog.
    virtual SheetPrint print_sheet(const DrawingSheet& sheet) = 0;
    // An image of the sheet on the clipboard; false when none could be made.
    virtual bool copy_sheet_image(const DrawingSheet& sheet) = 0;
};

}  // namespace hx::model
