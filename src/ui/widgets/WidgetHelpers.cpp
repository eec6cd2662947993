// What the windows share to build their controls.
#include "ui/widgets/WidgetHelpers.h"

#include "lists/list_file.h"
#include "settings/prompts.h"

#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace ximo {

namespace {
// Selects the text after the focus change has settled: a mouse click that gave the focus
// would otherwise place the cursor over the selection.
class SelectAllFilter : public QObject {
  public:
    using QObject::QObject;
    // The timer fires once control is back in the event loop. The edit is also its context object,
    // so the call is dropped if the field is destroyed first.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        }
        // The event still goes on to the field, which needs it for its own focus handling.
        return false;
    }
};
} // namespace

void selectAllOnFocus(QLineEdit* edit) {
    // The edit is the parent of its filter, so the two are deleted together.
    edit->installEventFilter(new SelectAllFilter(edit));
}

QLabel* newLabel(QWidget* parent, const QString& objectName, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QLineEdit* newEdit(QWidget* parent, const QString& objectName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    selectAllOnFocus(edit);
    return edit;
}

// The dialog must not have a layout yet, and fields must not belong to another one, because the
// new vertical layout takes it over. Both button pointers are set before the function returns.
void addOkCancel(QDialog* dialog, QLayout* fields, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton("OK", dialog);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    cancel = new QPushButton("Cancel", dialog);
    cancel->setObjectName("CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

// n counts from 1 while grid rows count from 0: n = 2 makes Label2, UpDown2 and Edit2 in row 1.
QSpinBox* addColumnField(QGridLayout* grid, QWidget* parent, int n, const QString& text, int value,
                         QLabel*& label, QLineEdit*& edit) {
    label = new QLabel(text, parent);
    label->setObjectName(QString("Label%1").arg(n));
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString("UpDown%1").arg(n));
    label->setBuddy(box);
    // The field inside the spin box carries the edit's name.
    edit = box->findChild<QLineEdit*>();
    // The inner field is looked up by its type; edit is null if none is found.
    if (edit != nullptr) {
        edit->setObjectName(QString("Edit%1").arg(n));
        edit->setAccessibleName(text);
    }
    box->setRange(1, 5);
    // A value outside the range is clamped: 0 becomes 1 and 7 becomes 5.
    box->setValue(value);
    grid->addWidget(label, n - 1, 0);
    grid->addWidget(box, n - 1, 1);
    return box;
}

void setUpListMemo(QPlainTextEdit* memo, int pixelHeight) {
    memo->setObjectName("Values");
    memo->setPlainText("Values");
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelHeight);
    memo->setFont(font);
}

std::vector<std::string> memoLines(const QPlainTextEdit& memo) {
    std::vector<std::string> out;
    const QTextDocument* doc = memo.document();
    // A text document holds at least one block, so without this test an empty memo would give one
    // empty line instead of none.
    if (doc->isEmpty()) return out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        out.push_back(b.text().toStdString());
    return out;
}

void cutSelection(QPlainTextEdit& memo) {
    if (!memo.textCursor().hasSelection()) return;
    // cut() does nothing on a read-only memo, so the lock is lifted just for the call.
    memo.setReadOnly(false);
    memo.cut();
    memo.setReadOnly(true);
}

void saveList(const QPlainTextEdit& memo, const std::string& fileName, Prompts& prompts,
              const std::function<void()>& saveAs) {
    // Here the callback has the whole job of choosing a name and saving; nothing is written after
    // it returns.
    if (fileName.empty()) {
        saveAs();
        return;
    }
    if (const FileStatus saved = writeListFile(fileName, memoLines(memo)); !saved.ok)
        prompts.error(saved.reason);
}

void saveListAs(QDialog& window, const QPlainTextEdit& memo, std::string& fileName, Prompts& prompts,
                const std::string& caption) {
    auto chosen = prompts.saveFileName("Save As", "", fileName);
    // A cancelled dialog and an empty name both leave the file name, the caption and the disk as
    // they were.
    if (!chosen || chosen->empty()) return;
    fileName = *chosen;
    window.setWindowTitle(QString::fromStdString(caption) +
                          QFileInfo(QFile::decodeName(fileName.c_str())).fileName());
    // The name is known to be non-empty here, so the empty callback is not reached. Name and
    // caption are set before the write and stay set if it fails.
    saveList(memo, fileName, prompts, [] {});
}

} // namespace ximo
