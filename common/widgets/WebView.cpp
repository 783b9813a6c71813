/*
 * Wraps the engine module's view in a plain widget, so that callers need not check whether the
 * engine is there. Calls go down to engine_ when it exists and are otherwise dropped, apart from
 * the requested address. Reports come back through the WebEngineClient methods, which drive the
 * loading cover, emit signals or open a browser. The cover is shown when a load starts and hidden
 * when it finishes or the timer runs out, whichever is first.
 */
#include "WebView.h"

#include "BrowserLaunch.h"
#include "WebEngine.h"
#include "WebEngineModule.h"
#include "WebEngineView.h"
#include "common/foundation/ProgramModule.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

WebView::WebView(QWidget* parent)
    : QWidget(parent)
    , cover_(new QLabel(QStringLiteral("loading..."), this))
    , coverTimer_(new QTimer(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (WebEngine* engine = SharedWebEngine()) {
        // This widget is both the client that gets the reports and the parent of the view.
        engine_ = engine->CreateView(this, this);
        layout->addWidget(engine_->Widget(), 0, 0);
    } else {
        auto* missing = new QLabel(tr("This page cannot be shown: the web view of this installation is missing or "
                                      "damaged.\n(%1)")
                                       .arg(WebEngineModule().ErrorText()),
                                   this);
        missing->setAlignment(Qt::AlignCenter);
        missing->setWordWrap(true);
        missing->setMargin(20);
        layout->addWidget(missing, 0, 0);
    }
    // The cover lies over the page, outside the layout.
    QFont font = cover_->font();
    font.setPointSize(10);
    font.setBold(true);
    cover_->setFont(font);
    cover_->setAlignment(Qt::AlignCenter);
    cover_->setAutoFillBackground(true);
    QPalette palette = cover_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    cover_->setPalette(palette);
    cover_->hide();
    // Limits how long the cover can hide a slow page: after the interval it goes even if the load
    // is still running.
    coverTimer_->setSingleShot(true);
    coverTimer_->setInterval(LoadingCoverMs);
    connect(coverTimer_, &QTimer::timeout, this, &WebView::HideCover);

    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);
}

// Left to the QWidget destructor, the view would go only after this class's members were gone.
// Deleting it here also takes it off the child list, so it is not deleted twice.
WebView::~WebView()
{
    // The page's load ends while the engine's view is torn down; it must not report to this part then.
    if (engine_)
        delete engine_->Widget();
}

void WebView::load(const QUrl& url)
{
    // Kept even without an engine, so that url() still has an answer.
    requested_ = url;
    if (engine_)
        engine_->Load(url);
}

void WebView::setHtml(const QString& html, const QUrl& baseUrl)
{
    requested_ = baseUrl;
    if (engine_)
        engine_->SetHtml(html, baseUrl);
}

QUrl WebView::url() const
{
    return engine_ ? engine_->Url() : requested_;
}

void WebView::SetScrollBarPolicy(Qt::Orientation orientation, Qt::ScrollBarPolicy policy)
{
    if (engine_)
        engine_->SetScrollBarPolicy(orientation, policy);
}

void WebView::SetDelegateAllLinks()
{
    if (engine_)
        engine_->SetDelegateAllLinks();
}

void WebView::SetPreferredContentsSize(const QSize& size)
{
    if (engine_)
        engine_->SetPreferredContentsSize(size);
}

void WebView::OnLoadSatrted()
{
    loading_ = true;
    cover_->setGeometry(rect());
    cover_->show();
    cover_->raise();
    // Starting a running timer restarts it, so a second load gets the full interval again.
    coverTimer_->start();
}

void WebView::OnLoadFinished(bool ok)
{
    loading_ = false;
    // Done before the signal, so that its receivers find the cover already hidden.
    HideCover();
    emit sig_LoadFinished(ok);
}

void WebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout resizes the cover, so it has to follow the widget here.
    cover_->setGeometry(rect());
}

void WebView::HideCover()
{
    coverTimer_->stop();
    cover_->hide();
}

void WebView::OnUrlChanged(const QUrl& url)
{
    emit sig_UrlChanged(url);
}

QString WebView::FailurePage(const QUrl& url) const
{
    const QString where = url.host().isEmpty() ? url.toDisplayString() : url.host();
    const QString text =
        tr("The page could not be loaded from %1.\nCheck the network connection, then open the page again.").arg(where);
    // Escaping comes before the line breaks go in: the other way round, the <br> would show as
    // text.
    return QStringLiteral("<html><body style='font-family:sans-serif;margin:24px;color:#333'><p>%1</p></body></html>")
        .arg(text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
}

void WebView::OnNewWindowLink(const QUrl& url)
{
    OpenInBrowserOrTell(this, url);
}
