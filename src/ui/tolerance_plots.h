#pragma once
// The pictures of the Tolerances window, painted from its model as the
// explorer's chart is: a histogram per figure of the last lot with its
// limits and nominal value drawn, and the force line with its tolerance
// band.

#include <QWidget>

#include "model/tolerances.h"

namespace hx::ui {

class LotHistograms : public QWidget {
    Q_OBJECT
  public:
    explicit LotHistograms(const model::TolerancesModel& m, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {460, 300}; }
    QSize minimumSizeHint() const override { return {300, 200}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    const model::TolerancesModel& m_;
};

class ForceBand : public QWidget {
    Q_OBJECT
  public:
    explicit ForceBand(const model::TolerancesModel& m, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {360, 300}; }
    QSize minimumSizeHint() const override { return {240, 200}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    const model::TolerancesModel& m_;
};

}  // namespace hx::ui
