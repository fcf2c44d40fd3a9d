#pragma once

#include "TFormBase.h"

#include <QScrollArea>

#include <exception>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QToolButton;
class TReport;

// Shows the pages of a TReport at a zoom, one page at a time.
class TReportViewer : public QScrollArea
{
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit TReportViewer(QWidget *parent = nullptr);

    void setReport(TReport *report);
    TReport *report() const { return m_report; }

    int absolutePageNo() const { return m_page + 1; }
    int pageCount() const;
    void gotoPage(int page);   // 1-based; clamped
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(absolutePageNo() - 1); }
    void nextPage() { gotoPage(absolutePageNo() + 1); }
    void lastPage() { gotoPage(pageCount()); }

    void setZoomSetting(ZoomSetting setting);
    ZoomSetting zoomSetting() const { return m_zoom; }
    void setZoomPercentage(int percent);
    int zoomPercentage() const { return m_percent; }
    int deadSpace = 30;

    QString status() const { return m_status; }
    // Draws the page again (after the report was produced).
    void refresh();

signals:
    void pageChanged(int absolutePage);
    void statusChanged(const QString &status);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    double renderDpi() const;
    void setStatus(const QString &status);

    TReport *m_report = nullptr;
    QLabel *m_pageLabel;
    int m_page = 0;
    ZoomSetting m_zoom = ZoomSetting::PageWidth;
    int m_percent = 100;
    QString m_status;
};

// The report preview: page navigation, zoom, printing and keyboard scrolling.
class TF_Preview : public TFormBase
{
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);

    // Shows the report modally; returns when the preview closes.
    void Execute(TReport *report);

    TReportViewer *ppViewer1;
    QLabel *L_Status;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    QToolButton *B_Primeira;
    QToolButton *B_Anterior;
    QToolButton *B_Proxima;
    QToolButton *B_Ultima;
    QLineEdit *NumEdit1;
    QComboBox *CB_Zoom;
    QMenu *PopupMenu1;
    QAction *Imprime1;
    QAction *IrPagina1;
    QAction *Zoom1;
    QAction *Sair1;
    bool Executed = false;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void produz();
    // Produces the report; an error closes the preview and Execute raises it.
    void produzOuFecha();
    void NumEdit1Exit();
    void CB_ZoomChange(int index);
    bool NumEdit1KeyDown(QKeyEvent *event);
    void imprime();

    QObject *m_editFilter;
    std::exception_ptr m_erroProducao;
};
