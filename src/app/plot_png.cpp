// The PNG half of `helivex-cli plot` (declared in cli/plot_png.h): it draws
// with the painter of ui, so it lives with the layers that use Qt and is
// linked into the command-line tool only.
#include "cli/plot_png.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "ui/diagram_painter.h"

namespace hx::cli {

std::optional<std::string> diagram_png_bytes(const report::Diagram& d) {
    // Fonts need a GUI application; a terminal has no display, so the
    // offscreen platform, whatever the environment asks for.
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "helivex-cli";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const QByteArray png = ui::diagram_png(d, QSize(1200, 840));
    if (png.isEmpty()) return std::nullopt;
    return std::string(png.constData(), static_cast<std::size_t>(png.size()));
}

}  // namespace hx::cli
