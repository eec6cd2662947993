// A scripted Prompts whose print dialog is always confirmed and prints into a PDF file,
// for window tests; and a count of the pages of such a file.
#pragma once

#include "support/scripted_prompts.h"
#include "ui/qt/QtPrintSurface.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

namespace ximo::testing {

class PdfPrompts : public ScriptedPrompts {
  public:
    explicit PdfPrompts(QString pdfPath) : m_path(std::move(pdfPath)) {}
    int prints = 0;
    int setUps = 0;

    DialogResult print(const std::function<void(PrintSurface&)>& printout) override {
        ++prints;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        const std::string failure = printDocument(printer, printout);
        if (!failure.empty()) error(failure);
        return DialogResult::Ok;
    }
    DialogResult printerSetUp() override {
        ++setUps;
        return DialogResult::Cancel;
    }

  private:
    QString m_path;
};

/// The number of pages of a PDF file Qt wrote: its page objects.
inline int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(f.readAll());
    return int(text.count(QRegularExpression("/Type\\s*/Page(?![a-zA-Z])")));
}

} // namespace ximo::testing
