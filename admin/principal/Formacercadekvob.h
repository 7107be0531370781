#pragma once

#include "admin/principal/Formacercade.h"

class QLabel;

// The back office's about box: the base box with the product name and version.
// Created once and kept: closing it only hides it.
class TfrmAcercaDeKVOB : public TfrmAcercaDe {
    Q_OBJECT
public:
    explicit TfrmAcercaDeKVOB(QWidget* parent = nullptr);

    QWidget* LMDPanelFill1;
    QLabel* LMDLabel4;

protected:
    void closeEvent(QCloseEvent* e) override;
};

extern TfrmAcercaDeKVOB* frmAcercaDeKVOB;
