#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace plataforma::bd {
class DataSource;
}

namespace plataforma::ui {

// A record navigator on a data source: the buttons First, Prior, Next and Last,
// which move the dataset's cursor. First and Prior are available while the
// current record is not the first, Next and Last while it is not the last; none
// while the dataset is closed or being edited or inserted, or while the
// navigator itself is disabled.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last };

    explicit DBNavigator(QWidget* parent = nullptr);
    ~DBNavigator() override;

    void setDataSource(bd::DataSource* source);
    bd::DataSource* dataSource() const { return source_; }
    QToolButton* button(Button b) const { return buttons_[b]; }
    // Runs the button's move (what a click does).
    void click(Button b);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateButtons();

    QPointer<bd::DataSource> source_;
    QMetaObject::Connection dataLink_, stateLink_;
    QToolButton* buttons_[4] = {};
};

}  // namespace plataforma::ui
