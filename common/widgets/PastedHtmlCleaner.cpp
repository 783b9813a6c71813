/*
 * Passes pasted HTML to an engine cleaner made on first use, or reduces it to escaped plain text
 * without an engine.
 */
#include "PastedHtmlCleaner.h"

#include "WebEngine.h"
#include "WebEngineModule.h"
#include "common/foundation/LinkText.h"
#include "common/foundation/RefusingNetworkManager.h"

#include <QTextDocument>
#include <QTextDocumentFragment>

// Defined here because destroying the unique_ptr members needs their complete types, which the
// header only forward-declares.
PastedHtmlCleaner::PastedHtmlCleaner() = default;

PastedHtmlCleaner::~PastedHtmlCleaner() = default;

QString PastedHtmlCleaner::Normalize(const QString& html, const QStringList& allowedAttributes,
                                     const QStringList& allowedStyleProperties)
{
    // The fallback stores nothing, so a later paste looks for the engine again.
    if (!engineCleaner_) {
        WebEngine* engine = SharedWebEngine();
        // The words survive without the engine; nothing of the markup is trusted.
        if (!engine)
            return Qt::convertFromPlainText(QTextDocumentFragment::fromHtml(html).toPlainText(), Qt::WhiteSpaceNormal);
        network_ = std::make_unique<RefusingNetworkManager>();
        engineCleaner_ = engine->CreateHtmlCleaner(network_.get());
    }
    return engineCleaner_->Clean(html, {allowedAttributes, allowedStyleProperties, &IsOpenableLink});
}
