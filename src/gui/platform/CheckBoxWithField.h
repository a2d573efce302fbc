#pragma once
// A check box whose caption holds a blank for a small box ("自动翻页 [1] 秒"): the blank is
// drawn as wide as the box, and the box is kept in it at every size.

#include <QCheckBox>
#include <QPointer>

namespace tiku {

class CheckBoxWithField : public QCheckBox {
    Q_OBJECT
public:
    // `caption` holds one run of blanks where `field`, a sibling, is to stand.
    CheckBoxWithField(const QString &caption, QWidget *parent);

    void setField(QWidget *field);
    // Moves the field into the blank; called after the check box has been placed.
    void placeField();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString shownCaption() const;

    QPointer<QWidget> field_;
};

} // namespace tiku
