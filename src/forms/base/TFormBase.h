#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>

class QAbstractItemView;
class QKeyEvent;
class QMenu;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// What every form of the module shares: the white toolbar strip, key preview
// (the form sees keys before its controls), Enter as Tab, exit handlers of
// fields and handlers that never let an error reach Qt.
class TFormBase : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBase(QWidget *parent = nullptr);
    ~TFormBase() override;

    // Key preview: keys reach FormKeyPress before the focused control.
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    // The area below the toolbar where a form puts its controls.
    QWidget *clientArea() const { return m_client; }
    QToolBar *toolBar() const { return m_toolBar; }

    // A field's exit handler: runs when the field loses the focus, and from
    // ExecutaOnExit before a save.
    void setOnExit(QWidget *control, std::function<void()> handler);
    // Runs the focused control's exit handler once, with the focus taken away
    // and given back, so that its validation has run before a record is written.
    void ExecutaOnExit();

    // Takes the focus away from the current control (its exit handler runs).
    void clearActiveControl();

    // Enter in a data grid: the selected column moves one to the right, wrapping.
    static void gridEnter(QAbstractItemView *grid);
    static bool isMultiLineEdit(const QWidget *w);

    // The workstation's font scale is applied when the form first shows.
    void setVisible(bool visible) override;

protected:
    // Key preview hook: return true when the key was handled.
    virtual bool FormKeyPress(QKeyEvent *event, QWidget *target);
    // Enter as Tab of the single and detail forms.
    bool enterAsTab(QKeyEvent *event, QWidget *target);
    bool moveToNextControl();

    // The toolbar strip (Panel_ToolBar, Panel_TopToolBar, ToolBar1, Panel_Separator_1, Bevel_Panel).
    QToolBar *createToolBar();
    QToolButton *addToolButton(const QString &name, const QString &caption, const QString &hint);
    void addToolDivider(const QString &name = QString());
    // Shows or hides a toolbar button (a hidden button keeps its place free).
    void setToolButtonVisible(QToolButton *button, bool visible);
    // Connects a click to a handler that runs inside the error guard.
    void onClick(QToolButton *button, std::function<void()> handler);
    // A context menu shown on right click of the form.
    void setFormMenu(QMenu *menu);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool m_keyPreview = false;
    QVBoxLayout *m_layout;
    QWidget *m_client;
    QToolBar *m_toolBar = nullptr;
    QHash<QWidget *, std::function<void()>> m_onExit;
    QWidget *m_detachedExit = nullptr;
    bool m_filterInstalled = false;
};
