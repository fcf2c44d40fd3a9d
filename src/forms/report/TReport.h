#pragma once

#include <QDateTime>

#include <QFont>
#include <QImage>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class Query;

// How a report value becomes text.
struct TReportFormat {
    enum Kind { Text, Integer, Number, Date, DateTime, Time } kind = Text;
    int decimals = 2;
    bool thousands = true;
    QString pattern;   // date/time pattern; empty = dd/MM/yyyy, dd/MM/yyyy HH:mm:ss, HH:mm:ss
    static TReportFormat text() { return {}; }
    static TReportFormat integer() { TReportFormat f; f.kind = Integer; return f; }
    static TReportFormat number(int decimals, bool thousands = true)
    { TReportFormat f; f.kind = Number; f.decimals = decimals; f.thousands = thousands; return f; }
    static TReportFormat date(const QString &pattern = QString())
    { TReportFormat f; f.kind = Date; f.pattern = pattern; return f; }
    static TReportFormat dateTime(const QString &pattern = QString())
    { TReportFormat f; f.kind = DateTime; f.pattern = pattern; return f; }
    static TReportFormat time(const QString &pattern = QString())
    { TReportFormat f; f.kind = Time; f.pattern = pattern; return f; }
};

// A banded report painted with QPainter, for the printer, PDF files and the
// preview form (TF_Preview).
//
// Bands, in the order they reach a page:
//   pageHeader    top of every page
//   titleBand     once, below the page header of the first page
//   columnHeader  below the page header (and title) of every page; addColumn fills it
//   groups[i].header / detail (one per row) / groups[i].footer (innermost group last)
//   summary       once, after the last row
//   pageFooter    bottom of every page
//
// Every position and size is in millimetres; x is measured from the left margin,
// y from the top of the band. A band grows when an item with wordWrap needs more
// lines than fit. The data source is a Query the caller opens; rows are read in
// the order of the result and the query's current row is left alone. Fields of
// the page header and title show the first row on the first page and the row
// being printed on the others.
//
//   TReport r;
//   r.title = "Relação ...";
//   r.setDataSource(&Q_Dados);
//   r.pageHeader.label({0, 0, 190, 8}, r.title, Qt::AlignCenter, 12, true);
//   r.addColumn("Data", "DATA", 25, TReport::Format::date());
//   r.addColumn("Peso", "PESO", 25, TReport::Format::number(3), Qt::AlignRight);
//   auto &g = r.addGroup("PRODUTO");
//   g.header.field({0, 0, 100, 5}, "PRODUTO");
//   g.footer.total({150, 0, 25, 5}, "PESO", TReport::Total::Sum, TReport::Format::number(3),
//                  TReport::Scope::Group, Qt::AlignRight);
//   r.pageFooter.system({150, 0, 40, 5}, TReport::System::PageOfPages, "Pag.: ", Qt::AlignRight);
//   r.exportPdf("/tmp/x.pdf");   // or print(), or TF_Preview::Execute(&r)
//
// References returned by addGroup stay valid while the report lives.
class TReport
{
public:
    using Format = TReportFormat;
    // Numbers in Brazilian format (1.234,50) unless a locale is given.
    static QString formatValue(const QVariant &value, const Format &format);
    static QString formatValue(const QVariant &value, const Format &format, const QLocale &locale);

    // PageSetDescription: the item's text is the pattern, %1 the page and %2 the
    // page count ("Página %1 de %2" when empty); the others print after the text.
    enum class System { PageNumber, PageCount, PageOfPages, PrintDate, PrintDateTime, PageSetDescription };
    enum class Total { Sum, Count, Average, Min, Max };
    enum class Scope { Group, Report };

    struct Item {
        enum Kind { Label, Field, Expression, SystemValue, TotalValue, Line, Frame, Image } kind = Label;
        QRectF rect;                       // mm, relative to the band
        QString text;                      // label text; prefix of a system value
        QString field;                     // Field / TotalValue
        Format format;
        System system = System::PageNumber;
        Total total = Total::Sum;
        Scope scope = Scope::Report;
        std::function<QString()> expression;   // Expression: evaluated when the band is placed
        QImage image;                      // Image: scaled into rect, keeping its proportions
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        double pointSize = 0;              // 0 = the report's font size
        bool bold = false;
        bool wordWrap = false;
    };

    class Band
    {
    public:
        double height = 5;                 // mm (minimum when items wrap)
        bool visible = true;
        QVector<Item> items;
        // Runs before the band is placed; it may change texts or hide the band.
        std::function<void()> beforePrint;

        Band &label(const QRectF &mm, const QString &text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                    double pointSize = 0, bool bold = false);
        Band &field(const QRectF &mm, const QString &field, const Format &format = Format(),
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool wordWrap = false);
        Band &expression(const QRectF &mm, std::function<QString()> fn,
                         Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
        Band &system(const QRectF &mm, System value, const QString &prefix = QString(),
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
        Band &total(const QRectF &mm, const QString &field, Total kind, const Format &format,
                    Scope scope = Scope::Report, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
        // A horizontal line at y (mm) across [x, x + width].
        Band &line(double x, double y, double width);
        Band &frame(const QRectF &mm);
        // A picture (a logo); it may be set or replaced later through items[i].image.
        Band &image(const QRectF &mm, const QImage &picture = QImage(),
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
        // The last item added, to adjust its font or wrapping.
        Item &last() { return items.last(); }
    };

    struct Group {
        QString field;                     // a new group starts when this field's value changes
        Band header;
        Band footer;
        bool newPage = false;              // start every group but the first on a new page
        // Print the header again at the top of a page that the group runs onto
        // (continuing() is true while it is placed there).
        bool repeatHeader = false;
    };

    TReport();
    ~TReport();
    TReport(const TReport &) = delete;
    TReport &operator=(const TReport &) = delete;

    QString title;                         // document name for the printer and the PDF
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};     // mm
    QFont font;                            // base font (Helvetica 9 pt)
    QLocale locale{QLocale::Portuguese, QLocale::Brazil};   // numbers of the items

    Band pageHeader, titleBand, columnHeader, detail, summary, pageFooter;

    void setDataSource(Query *query) { m_data = query; }
    Query *dataSource() const { return m_data; }
    Group &addGroup(const QString &field);
    std::deque<Group> &groups() { return m_groups; }

    // A column: its title in the column header and the field in the detail band,
    // placed after the previous column.
    void addColumn(const QString &caption, const QString &field, double widthMm,
                   const Format &format = Format(), Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                   bool wordWrap = false);

    // Runs once before every production (the header values are set here).
    std::function<void()> beforePrint;
    // The clock of the print date and time; a report on plant data sets the server's.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // Width between the margins, in mm.
    double printableWidth() const;

    // Lays out the pages; every output calls it. Page count is known afterwards.
    void prepare();
    bool prepared() const { return bool(m_doc); }
    int pageCount() const;
    // Size of a page in mm.
    QSizeF pageSizeMm() const;

    // Paints one page (0-based) on a painter whose device is `dpi` dots per inch,
    // with the page's top-left corner at `origin` (device pixels).
    void renderPage(QPainter &painter, int page, const QPointF &origin, double dpi) const;
    // All pages on a paged device (QPrinter, QPdfWriter); prepares first.
    void renderTo(QPagedPaintDevice &device);

    // The default printer; throws ModuleError when the system has none.
    void print();
    void print(QPrinter &printer);
    void exportPdf(const QString &path);

    // How many times the report was sent to an output since it was created.
    int outputCount() const { return m_outputs; }

    // Values the items read while placed, for expressions that need them.
    QVariant currentValue(const QString &field) const;
    int currentRow() const { return m_row; }
    // True while a group header is placed again at the top of a continued page.
    bool continuing() const { return m_continuing; }

private:
    struct Document;
    struct Layout;
    friend struct Layout;

    Query *m_data = nullptr;
    std::deque<Group> m_groups;
    double m_nextColumnX = 0;
    int m_columnRule = -1;
    int m_row = -1;
    bool m_continuing = false;
    int m_outputs = 0;
    std::unique_ptr<Document> m_doc;
};
