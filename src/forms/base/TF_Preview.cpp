/*
 * Shows a report page by page in a scrolling viewer, inside a modal preview form with page, zoom
 * and print controls. TReportViewer renders the current page into an image at a resolution set by
 * the zoom setting and reports the page number and a status text through signals.
 * TF_Preview::Execute hands the report to the viewer and runs the dialog. The report is prepared
 * when the form is shown, and an error while preparing closes the form and is raised again from
 * Execute. Keys typed in the page edit change pages and scroll the viewer.
 */
#include "TF_Preview.h"

#include "data/ErrorGuard.h"
#include "forms/report/TReport.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// ------------------------------------------------------------------ viewer

TReportViewer::TReportViewer(QWidget *parent) : QScrollArea(parent), m_pageLabel(new QLabel)
{
    setObjectName(QStringLiteral("ppViewer1"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pageLabel->setObjectName(QStringLiteral("ppPagina"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    setWidget(m_pageLabel);
    // The label keeps its rendered size, so the scroll area scrolls instead of shrinking the page.
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
}

void TReportViewer::setReport(TReport *report)
{
    m_report = report;
    // A new report always starts on its first page.
    m_page = 0;
    refresh();
}

int TReportViewer::pageCount() const
{
    return m_report ? m_report->pageCount() : 0;
}

void TReportViewer::gotoPage(int page)
{
    const int count = pageCount();
    // Clamps to 1..count and stores a zero-based index. Example: with 10 pages, page 15 gives
    // index 9 and page 0 gives index 0; with no pages the index is 0.
    const int target = count == 0 ? 0 : qBound(1, page, count) - 1;
    m_page = target;
    refresh();
    emit pageChanged(absolutePageNo());
}

double TReportViewer::renderDpi() const
{
    // A screen that reports no DPI is treated as 96.
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    if (!m_report)
        return screenDpi;
    const QSizeF mm = m_report->pageSizeMm();
    // Page size in pixels at 100%: 210 mm at 96 dpi is 210 / 25.4 * 96, about 794 px.
    const double widthAt100 = mm.width() / 25.4 * screenDpi;
    const double heightAt100 = mm.height() / 25.4 * screenDpi;
    // The usable viewport is never taken below 50 pixels, so a tiny window still gives a positive
    // scale.
    const double availW = qMax(50, viewport()->width() - 2 * deadSpace);
    const double availH = qMax(50, viewport()->height() - 2 * deadSpace);
    switch (m_zoom) {
    // Scales the DPI so the page width fills the viewport. Example: 600 px available for a 794 px
    // page gives 96 * 600 / 794, about 72.5 dpi.
    case ZoomSetting::PageWidth: return screenDpi * availW / widthAt100;
    // Takes the smaller of the two ratios, so both width and height fit.
    case ZoomSetting::WholePage: return screenDpi * qMin(availW / widthAt100, availH / heightAt100);
    // Example: 150% gives 144 dpi on a 96 dpi screen.
    case ZoomSetting::Percentage: return screenDpi * m_percent / 100.0;
    }
    return screenDpi;
}

void TReportViewer::refresh()
{
    // With no report, an unprepared one or no pages, the page is cleared. The status then says
    // there are no pages, or is empty when there is no report.
    if (!m_report || !m_report->prepared() || m_report->pageCount() == 0) {
        m_pageLabel->setPixmap(QPixmap());
        m_pageLabel->resize(0, 0);
        setStatus(m_report ? tr("Nenhuma página") : QString());
        return;
    }
    const double dpi = renderDpi();
    const QSizeF mm = m_report->pageSizeMm();
    // At least 1x1 pixels, so a zero-sized page still gives a valid image.
    QImage image(qMax(1, int(mm.width() / 25.4 * dpi)), qMax(1, int(mm.height() / 25.4 * dpi)),
                 QImage::Format_RGB32);
    // Dots per metre from DPI: 96 / 0.0254 is about 3779.
    image.setDotsPerMeterX(int(dpi / 0.0254));
    image.setDotsPerMeterY(int(dpi / 0.0254));
    image.fill(Qt::white);
    {
        // The painter lives in a block so it ends before the image is copied into the pixmap.
        QPainter p(&image);
        m_report->renderPage(p, m_page, QPointF(0, 0), dpi);
    }
    m_pageLabel->setPixmap(QPixmap::fromImage(image));
    // deadSpace is added on each side as a margin around the page.
    m_pageLabel->resize(image.width() + 2 * deadSpace, image.height() + 2 * deadSpace);
    setStatus(tr("Página %1 de %2").arg(absolutePageNo()).arg(pageCount()));
}

void TReportViewer::setZoomSetting(ZoomSetting setting)
{
    m_zoom = setting;
    refresh();
}

void TReportViewer::setZoomPercentage(int percent)
{
    // Clamped to 5..800 percent; setting a percentage also switches the zoom mode.
    m_percent = qBound(5, percent, 800);
    m_zoom = ZoomSetting::Percentage;
    refresh();
}

void TReportViewer::setStatus(const QString &status)
{
    // statusChanged is emitted only when the text changes.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(status);
}

void TReportViewer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The fitted modes depend on the viewport size and are rendered again; a fixed percentage is
    // not.
    if (m_zoom != ZoomSetting::Percentage)
        refresh();
}

// ------------------------------------------------------------------ preview form

namespace {
// Keys of the page edit go to the preview form first.
class EditKeys : public QObject
{
public:
    EditKeys(QObject *parent, std::function<bool(QEvent *)> fn) : QObject(parent), m_fn(std::move(fn)) {}
    // Returning true stops the event before the edit sees it.
    bool eventFilter(QObject *, QEvent *e) override { return m_fn(e); }

private:
    std::function<bool(QEvent *)> m_fn;
};
} // namespace

TF_Preview::TF_Preview(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    B_Sair = addToolButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    addToolDivider();
    B_Primeira = addToolButton(QStringLiteral("B_Primeira"), QStringLiteral("|<"), tr("Primeira página"));
    B_Anterior = addToolButton(QStringLiteral("B_Anterior"), QStringLiteral("<"), tr("Página anterior"));
    B_Proxima = addToolButton(QStringLiteral("B_Proxima"), QStringLiteral(">"), tr("Próxima página"));
    B_Ultima = addToolButton(QStringLiteral("B_Ultima"), QStringLiteral(">|"), tr("Última página"));
    auto *pagina = new QWidget(toolBar());
    auto *pl = new QVBoxLayout(pagina);
    pl->setContentsMargins(4, 0, 4, 0);
    pl->setSpacing(0);
    auto *lp = new QLabel(tr("Paginação"), pagina);
    lp->setObjectName(QStringLiteral("L_Paginacao"));
    lp->setAlignment(Qt::AlignCenter);
    NumEdit1 = new QLineEdit(QStringLiteral("1"), pagina);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->setAlignment(Qt::AlignCenter);
    // Accepts 1..99999; gotoPage still clamps to the real page count.
    NumEdit1->setValidator(new QIntValidator(1, 99999, NumEdit1));
    NumEdit1->setFixedWidth(70);
    pl->addWidget(lp);
    pl->addWidget(NumEdit1);
    toolBar()->addWidget(pagina);
    CB_Zoom = new QComboBox(toolBar());
    CB_Zoom->setObjectName(QStringLiteral("CB_Zoom"));
    CB_Zoom->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"), QStringLiteral("10%"),
                       QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                       QStringLiteral("150%")});
    toolBar()->addWidget(CB_Zoom);

    L_Status = new QLabel(clientArea());
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    ppViewer1 = new TReportViewer(clientArea());
    auto *v = new QVBoxLayout(clientArea());
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(ppViewer1, 1);
    v->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addAction(tr("Imprime"));
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    IrPagina1 = PopupMenu1->addAction(tr("Ir para página ..."));
    IrPagina1->setObjectName(QStringLiteral("IrPagina1"));
    IrPagina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(tr("Zoom"));
    Zoom1->setObjectName(QStringLiteral("Zoom1"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Sair1 = PopupMenu1->addAction(tr("Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    setFormMenu(PopupMenu1);

    onClick(B_Sair, [this] { close(); });
    onClick(B_Imprime, [this] { imprime(); });
    onClick(B_Primeira, [this] { ppViewer1->firstPage(); });
    onClick(B_Anterior, [this] { ppViewer1->priorPage(); });
    onClick(B_Proxima, [this] { ppViewer1->nextPage(); });
    onClick(B_Ultima, [this] { ppViewer1->lastPage(); });
    // Printing from the menu runs under ErrorGuard.
    connect(Imprime1, &QAction::triggered, this, [this] { ErrorGuard::guard([this] { imprime(); }); });
    connect(IrPagina1, &QAction::triggered, this, [this] {
        NumEdit1->setFocus();
        NumEdit1->selectAll();
    });
    connect(Zoom1, &QAction::triggered, this, [this] { CB_Zoom->setFocus(); });
    connect(Sair1, &QAction::triggered, this, [this] { close(); });
    // qOverload picks the int overload of currentIndexChanged.
    connect(CB_Zoom, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { CB_ZoomChange(i); });
    // Keeps the page edit showing the viewer's page after every gotoPage.
    connect(ppViewer1, &TReportViewer::pageChanged, this,
            [this](int page) { NumEdit1->setText(QString::number(page)); });
    connect(ppViewer1, &TReportViewer::statusChanged, L_Status, &QLabel::setText);

    m_editFilter = new EditKeys(this, [this](QEvent *e) {
        // The first focus on the page edit produces the report; later focus-ins do nothing once
        // Executed is set.
        if (e->type() == QEvent::FocusIn && !Executed) {
            produzOuFecha();
        } else if (e->type() == QEvent::FocusOut) {
            // Leaving the edit jumps to the typed page.
            ErrorGuard::guard([this] { NumEdit1Exit(); });
        } else if (e->type() == QEvent::KeyPress) {
            bool handled = false;
            // A handled key is consumed, and the others reach the edit so digits can be typed.
            ErrorGuard::guard([&] { handled = NumEdit1KeyDown(static_cast<QKeyEvent *>(e)); });
            return handled;
        }
        return false;
    });
    NumEdit1->installEventFilter(m_editFilter);
    resize(900, 700);
}

void TF_Preview::Execute(TReport *report)
{
    ppViewer1->setReport(report);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Cleared before each run so an error from an earlier run is not raised again.
    m_erroProducao = nullptr;
    exec();
    // A report that could not be produced is the caller's error, not an empty preview.
    if (m_erroProducao) {
        const std::exception_ptr erro = m_erroProducao;
        m_erroProducao = nullptr;
        // The stored error is cleared before it is raised, leaving the form ready for another
        // Execute.
        std::rethrow_exception(erro);
    }
}

void TF_Preview::produzOuFecha()
{
    // After a failure the report is not prepared again while the form is closing.
    if (m_erroProducao)
        return;
    try {
        produz();
    } catch (...) {
        m_erroProducao = std::current_exception();
        // Closed once the dialog's own loop runs; Execute then raises the error.
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
    }
}

void TF_Preview::produz()
{
    // Prepared once per showing, and only when a report is set.
    if (Executed || !ppViewer1->report())
        return;
    ppViewer1->report()->prepare();
    // Set only after prepare returns, so a failed prepare leaves the report unproduced.
    Executed = true;
    ppViewer1->gotoPage(1);
}

void TF_Preview::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    // Each showing prepares the report again.
    Executed = false;
    // setCurrentIndex(0) emits no change signal when the index is already 0, so the page-width
    // zoom is also applied directly.
    CB_Zoom->setCurrentIndex(0);
    ErrorGuard::guard([this] { CB_ZoomChange(0); });
    NumEdit1->setFocus();
    // Produced once on entering the page edit (also when it already had the focus).
    produzOuFecha();
}

void TF_Preview::CB_ZoomChange(int index)
{
    switch (index) {
    case 0: ppViewer1->setZoomSetting(TReportViewer::ZoomSetting::PageWidth); break;
    case 1: ppViewer1->setZoomSetting(TReportViewer::ZoomSetting::WholePage); break;
    case 2: ppViewer1->setZoomPercentage(100); break;
    default: {
        // For percentage items, "25%" becomes 25; a text that is not a number gives 0, which
        // setZoomPercentage raises to 5.
        QString t = CB_Zoom->itemText(index);
        t.remove(QLatin1Char('%'));
        ppViewer1->setZoomPercentage(t.toInt());
    }
    }
    // Focus returns to the page edit so the keyboard keeps driving the viewer.
    NumEdit1->setFocus();
}

void TF_Preview::NumEdit1Exit()
{
    bool ok = false;
    // A text that is not a number resets the edit to the current page instead of moving.
    const int page = NumEdit1->text().trimmed().toInt(&ok);
    if (ok)
        ppViewer1->gotoPage(page);
    else
        NumEdit1->setText(QString::number(ppViewer1->absolutePageNo()));
}

bool TF_Preview::NumEdit1KeyDown(QKeyEvent *event)
{
    QScrollBar *vs = ppViewer1->verticalScrollBar();
    QScrollBar *hs = ppViewer1->horizontalScrollBar();
    // Requires Ctrl alone: with Shift or Alt also held, Home and End scroll instead of changing
    // page.
    const bool ctrlOnly = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes to the typed page and is consumed.
        NumEdit1Exit();
        return true;
    case Qt::Key_PageUp:
        // Scrolls ten steps up; at the top it moves to the previous page and shows its bottom.
        if (vs->value() > vs->minimum()) {
            vs->setValue(vs->value() - 10 * vs->singleStep());
        } else if (ppViewer1->absolutePageNo() > 1) {
            ppViewer1->priorPage();
            vs->setValue(vs->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        // The mirror case: ten steps down, or at the bottom the next page from its top.
        if (vs->value() < vs->maximum()) {
            vs->setValue(vs->value() + 10 * vs->singleStep());
        } else if (ppViewer1->absolutePageNo() < ppViewer1->pageCount()) {
            ppViewer1->nextPage();
            vs->setValue(vs->minimum());
        }
        return true;
    case Qt::Key_End:
        if (ctrlOnly)
            ppViewer1->lastPage();
        else
            vs->setValue(vs->maximum());
        return true;
    case Qt::Key_Home:
        if (ctrlOnly)
            ppViewer1->firstPage();
        else
            vs->setValue(vs->minimum());
        return true;
    // Arrow keys scroll one step; any other key goes on to the edit.
    case Qt::Key_Left: hs->setValue(hs->value() - hs->singleStep()); return true;
    case Qt::Key_Right: hs->setValue(hs->value() + hs->singleStep()); return true;
    case Qt::Key_Up: vs->setValue(vs->value() - vs->singleStep()); return true;
    case Qt::Key_Down: vs->setValue(vs->value() + vs->singleStep()); return true;
    default: return false;
    }
}

void TF_Preview::imprime()
{
    // Nothing happens without a report.
    if (ppViewer1->report())
        ppViewer1->report()->print();
}
