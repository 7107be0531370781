/*
 * Builds the base about dialog: a raised panel with a drawn picture and the maker's texts, then an
 * empty layout (Contenido) for derived boxes, then a grid of three machine figures. The figures
 * are read once, in the constructor, through LeerDatosSistema. The processor text comes from
 * ProcesadorDeCpuinfo over the text of /proc/cpuinfo, and the memory figures from sysinfo. A
 * source that cannot be read leaves a fallback rather than an error: the architecture for the
 * processor, an empty label for memory. The only button closes the dialog.
 */
#include "admin/principal/Formacercade.h"

#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include <sys/sysinfo.h>

namespace {

// The value of the first "campo : valor" line of /proc/cpuinfo with that field
// (its case counts: "processor" is a number, "Processor" a name).
QString campo(const QString& cpuinfo, const char* nombre) {
    // The lines are scanned in order and the first matching line with a non-empty value wins, so a
    // blank "model name :" is skipped in favour of a later one.
    for (const QString& linea : cpuinfo.split(QLatin1Char('\n'))) {
        // Only the first colon separates key from value, so a value that contains colons keeps
        // them.
        const qsizetype dosPuntos = linea.indexOf(QLatin1Char(':'));
        if (dosPuntos < 0) continue;
        // The key is trimmed but compared exactly, case included: "model name\t: Foo  Bar" gives
        // the key "model name" and, after simplified, the value "Foo Bar".
        if (linea.left(dosPuntos).trimmed() == QLatin1String(nombre)) {
            const QString valor = linea.mid(dosPuntos + 1).simplified();
            if (!valor.isEmpty()) return valor;
        }
    }
    // Returned when no line has the field or every such line is blank, which lets the caller move
    // on to its next fallback key.
    return QString();
}

// Megabytes, as a bare whole number.
QString megas(unsigned long long bytes) { return QString::number(bytes / (1024 * 1024)); }

// The picture of the box: a cover with a plate, drawn here.
QPixmap dibujoPrograma() {
    // 96 by 96 pixels, the same fixed size ProgramIcon is given, so the scaled label shows it
    // unchanged.
    QPixmap px(96, 96);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x37, 0x47, 0x4f), 2));
    p.setBrush(QColor(0xec, 0xef, 0xf1));
    p.drawEllipse(QPointF(48, 62), 40, 14);
    p.setBrush(QColor(0xb0, 0xbe, 0xc5));
    // Angles are in sixteenths of a degree, so 180 * 16 draws the upper half of the 64 by 76
    // rectangle: a dome whose flat edge lies at y = 22 + 76 / 2 = 60, where the next line is
    // drawn.
    p.drawChord(QRectF(16, 22, 64, 76), 0, 180 * 16);
    p.drawLine(QPointF(16, 60), QPointF(80, 60));
    p.setBrush(QColor(0x37, 0x47, 0x4f));
    p.drawEllipse(QPointF(48, 20), 5, 5);
    return px;
}

}  // namespace

QString ProcesadorDeCpuinfo(const QString& cpuinfo, const QString& arquitectura) {
    QString nombre;
    // The keys are tried in this order and the first non-empty value is kept as the name.
    for (const char* c : {"model name", "Hardware", "cpu model", "Processor"}) {
        nombre = campo(cpuinfo, c);
        if (!nombre.isEmpty()) break;
    }
    if (nombre.isEmpty()) nombre = arquitectura;
    QString familia = campo(cpuinfo, "cpu family");
    if (familia.isEmpty()) familia = campo(cpuinfo, "CPU architecture");
    if (familia.isEmpty()) familia = QStringLiteral("?");
    // "model name : X" with "cpu family : 6" gives "X (Familia 6)"; an empty text with the
    // architecture "x86_64" gives "x86_64 (Familia ?)".
    return nombre + QStringLiteral(" (Familia ") + familia + QLatin1Char(')');
}

DatosSistema LeerDatosSistema() {
    DatosSistema d;
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    // An unreadable file gives an empty text, which ProcesadorDeCpuinfo turns into the
    // architecture fallback.
    const QString texto = cpuinfo.open(QIODevice::ReadOnly) ? QString::fromUtf8(cpuinfo.readAll()) : QString();
    d.procesador = ProcesadorDeCpuinfo(texto, QSysInfo::currentCpuArchitecture());
    // Zero-initialised. When sysinfo fails, both memory strings keep their empty default.
    struct sysinfo si {};
    if (sysinfo(&si) == 0) {
        // totalram counts units of mem_unit bytes, and the product is taken in 64 bits before
        // megas divides it down. For example, 4194304 units of 4096 bytes make 17179869184 bytes,
        // and the whole-megabyte division gives "16384".
        d.memoriaTotal = megas(static_cast<unsigned long long>(si.totalram) * si.mem_unit);
        d.memoriaLibre = megas(static_cast<unsigned long long>(si.freeram) * si.mem_unit);
    }
    return d;
}

// A frameless dialog of fixed size. setAutoFillBackground is what makes the white Window colour of
// the palette actually get painted.
TfrmAcercaDe::TfrmAcercaDe(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("frmAcercaDe"));
    setWindowTitle(QStringLiteral("Acerca de ..."));
    setFixedSize(602, 413);
    setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setLineWidth(2);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setPixmap(dibujoPrograma());
    ProgramIcon->setFixedSize(96, 96);
    ProgramIcon->setScaledContents(true);
    auto* empresa = new QLabel(QStringLiteral("<b style='font-size:14pt'>ZUL Informática</b><br>"
                                              "<i>Soluciones para hostelería</i><br>"
                                              "Terminales punto de venta · Gestión de restaurantes · "
                                              "Formación y soporte"),
                               Panel1);
    auto* direccion = new QLabel(QStringLiteral("C/ Mayor, 1 · 28001 Madrid"), Panel1);
    lblTelefonos = new QLabel(QStringLiteral("Tel. 910 000 000 · Fax 910 000 001"), Panel1);
    auto* enlaces = new QLabel(QStringLiteral("<a href='https://www.example.com'>www.example.com</a> · "
                                              "<a href='mailto:info@example.com'>info@example.com</a>"),
                               Panel1);
    // The links open outside the application instead of emitting linkActivated only.
    enlaces->setOpenExternalLinks(true);
    auto* textos = new QVBoxLayout;
    for (QLabel* l : {empresa, direccion, lblTelefonos, enlaces}) {
        l->setWordWrap(true);
        textos->addWidget(l);
    }
    auto* panel = new QHBoxLayout(Panel1);
    panel->addWidget(ProgramIcon, 0, Qt::AlignTop);
    panel->addLayout(textos, 1);

    lblProcesador = new QLabel(this);
    lblMemTot = new QLabel(this);
    lblMemLib = new QLabel(this);
    auto* datos = new QGridLayout;
    // Each title is made bold in column 0, with its value label beside it in column 1.
    const std::pair<const char*, QLabel*> filas[] = {
        {"Procesador :", lblProcesador}, {"Memoria Total :", lblMemTot}, {"Memoria Libre", lblMemLib}};
    int fila = 0;
    for (const auto& [titulo, valor] : filas) {
        auto* t = new QLabel(QString::fromUtf8(titulo), this);
        QFont negrita = t->font();
        negrita.setBold(true);
        t->setFont(negrita);
        datos->addWidget(t, fila, 0);
        datos->addWidget(valor, fila++, 1);
    }
    // Column 1 takes all the spare width, so long processor names are not cut.
    datos->setColumnStretch(1, 1);

    LMDButton1 = new QPushButton(QStringLiteral("Salir"), this);
    LMDButton1->setDefault(true);
    connect(LMDButton1, &QPushButton::clicked, this, [this] { LMDButton1Click(); });

    // Empty here. It sits between Panel1 and the stretch, so whatever a derived box adds appears
    // under the maker's panel, with the figures kept at the bottom.
    Contenido = new QVBoxLayout;
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Panel1);
    todo->addLayout(Contenido);
    todo->addStretch();
    todo->addLayout(datos);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(LMDButton1);
    todo->addLayout(pie);

    // Read only once, at construction: a dialog that is kept and shown again still shows the
    // figures from when it was created.
    const DatosSistema sistema = LeerDatosSistema();
    lblProcesador->setText(sistema.procesador);
    lblMemTot->setText(sistema.memoriaTotal);
    lblMemLib->setText(sistema.memoriaLibre);
}

void TfrmAcercaDe::LMDButton1Click() { close(); }
