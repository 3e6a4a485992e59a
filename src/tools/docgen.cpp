// Builds the user's guide: an HTML source rendered to PDF by Qt's rich-text
// engine, at build time.
//
//   helivex-docgen SOURCE.html OUTPUT.pdf

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: helivex-docgen SOURCE.html OUTPUT.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "helivex-docgen: cannot read %s\n", argv[1]);
        return 1;
    }
    // Pictures are named relative to the source, beside it in docs/: the
    // rich-text engine finds them from the current folder.
    const QString output = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QDir::setCurrent(QFileInfo(source).absolutePath());
    QTextDocument document;
    document.setHtml(QString::fromUtf8(source.readAll()));
    QPdfWriter pdf(output);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setTitle(QStringLiteral("Helivex 5.0 User's Guide"));
    pdf.setCreator(QStringLiteral("Helivex"));
    document.print(&pdf);
    return 0;
}
