// Pastes arbitrary bytes, as the HTML of the clipboard, into the post composer's editor, which
// cleans them in the web engine module's page, and exports the result: whatever comes, no script,
// event handler or foreign link survives into the document or the stored text, and nothing crashes,
// leaks or hangs.
#include "common/foundation/ProgramModule.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/WebEngineModule.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>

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

// Pasted text may say "onclick" or "javascript:" as words, and a font name may too; the exported
// HTML escapes every "<" of the text, so only tags are markup, and inside a tag only what stands
// outside the quoted values names an element or an attribute.
void Check(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|'[^']*'"));
    static const QRegularExpression markup(QStringLiteral("^<\\s*/?\\s*(script|iframe|img)\\b|\\son[a-z]+\\s*="),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression link(QStringLiteral("\\s(href|src)\\s*=\\s*[\"']?\\s*javascript:"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QString element = it.next().captured();
        if (markup.match(QString(element).remove(quoted)).hasMatch() || link.match(element).hasMatch())
            std::abort();
    }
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
        Check(stored);
    return 0;
}
