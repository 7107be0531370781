#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The barcode window of the main screen: a small frameless box in the middle of
// the screen with one edit. Each code typed or scanned into it and confirmed with
// Enter adds its article to the ticket on screen (through the main screen,
// frmKVOMain); a code that names no article is reported and the edit emptied for
// the next. Esc empties the edit, and on an empty edit closes the window.
class TfrmCodigoBarras : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCodigoBarras(QWidget* owner = nullptr);

    QLabel* lblTitulo;
    QLineEdit* edtCodBarras;
    QLabel* lblSalir;

    // A key of the edit; true when it was handled here (Enter, Esc), false for a
    // key the edit types.
    bool edtCodBarrasKeyPress(int tecla);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// The text of the message for a code that names no article.
QString TextoCodigoDesconocido(const QString& codigo);

extern TfrmCodigoBarras* frmCodigoBarras;
