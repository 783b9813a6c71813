// Pastes arbitrary bytes, as the HTML of the clipboard, into the post composer's editor, which
// cleans them in the web engine module's page, and exports the result: whatever comes, no script,
// event handler or foreign link survives into the document or the stored text, and nothing crashes,
// leaks or hangs.
#include "ExportedHtmlCheck.h"

#include "common/foundation/ProgramModule.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/WebEngineModule.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

ContentsEdit* Editor()
{
    static ContentsEdit* editor = [] {
        auto* edit = new ContentsEdit;
        edit->richMode_ = true;
        edit->setAcceptRichText(false);
        return edit;
    }();
    return editor;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The cleaning is the web engine's; without its module a paste keeps only words, and fuzzing
    // that would pass whatever the engine's cleaning let through.
    if (qEnvironmentVariableIsEmpty("NORVANE_MODULE_DIR"))
        qputenv("NORVANE_MODULE_DIR", NORVANE_FUZZ_MODULE_DIR);
    new QApplication(*argc, *argv);
    if (!SharedWebEngine()) {
        std::fprintf(stderr, "fuzz_pasted_html: no web engine: %s\n", qPrintable(WebEngineModule().ErrorText()));
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ContentsEdit* edit = Editor();
    edit->clear();
    auto* mime = new QMimeData;
    mime->setHtml(QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    QApplication::clipboard()->setMimeData(mime);
    edit->paste();
    bool isHtml = false;
    QVector<TagRange> tags;
    const QString stored = edit->GetRichContents(isHtml, tags);
    if (isHtml)
        CheckExportedHtml(stored);
    return 0;
}
