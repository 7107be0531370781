// The main screen's layout: its regions, controls and their looks.
#include "venta/principal/Kvoresmain.h"

#include "plataforma/texto/Texto.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/FittingLabel.h"
#include "plataforma/ui/Imagenes.h"
#include "plataforma/ui/LedLabel.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using plataforma::bd::ColumnType;
using plataforma::bd::Dataset;
using plataforma::ui::DBGrid;
using plataforma::ui::GridColumn;
using plataforma::ui::LedLabel;
using plataforma::ui::TileGrid;

// Colours of the screen.
const QColor kFondo(52, 64, 80);            // the window behind the panels
const QColor kPanel(240, 242, 245);         // the panels
const QColor kBordePanel(150, 160, 172);
const QColor kInfo(255, 255, 225);          // the line grid's cells
const QColor kCrema(255, 251, 240);         // the pending tickets' tiles
const QColor kFamiliaMarcada(176, 206, 236);  // 15519408
const QColor kArticuloMarcado(217, 215, 214);  // 14079961
// Modifier lines are written in green; on a selected row they use kModificadorElegido so they
// contrast with the highlight.
const QColor kModificador(0, 128, 0);
const QColor kModificadorElegido(192, 192, 192);

// A framed light panel.
QFrame* panel(QWidget* padre) {
    // The object name matters because the style sheet selects QFrame#panel. Without it, the border
    // and radius would also reach every QFrame inside, such as the catalogue's separator line.
    auto* f = new QFrame(padre);
    f->setObjectName(QStringLiteral("panel"));
    f->setStyleSheet(QStringLiteral("QFrame#panel { background: %1; border: 1px solid %2; border-radius: 6px; }")
                         .arg(kPanel.name(), kBordePanel.name()));
    return f;
}

// Sizes are in pixels rather than points, so text keeps its size against the fixed pixel sizes of
// the touch layout.
QLabel* etiqueta(const QString& texto, int pixeles, bool negrita, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    l->setFont(f);
    return l;
}

// Buttons are at least 48×44 and expand, so the grid and box layouts stretch them to fill their
// cells.
BotonTactil* boton(const QString& texto, QWidget* padre, int pixeles = 15) {
    auto* b = new BotonTactil(texto, padre);
    b->setTamanoTexto(pixeles);
    b->setMinimumSize(48, 44);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

// The utilities button's picture: a grey cog wheel.
QPixmap PintarRueda(int lado) {
    // The pixmap starts transparent, so only the cog covers the button.
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre lets every tooth be drawn with the same rectangle and then
    // rotated.
    p.translate(lado / 2.0, lado / 2.0);
    const QColor gris(90, 98, 110);
    p.setPen(Qt::NoPen);
    p.setBrush(gris);
    const qreal diente = lado * 0.16;
    // Each of the eight teeth is drawn from the top edge inward, then the painter turns 45°; 8×45
    // = 360 brings it back. With lado 22, a tooth is 3.52 wide and 6.6 long.
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-diente / 2, -lado / 2.0, diente, lado * 0.3));
        p.rotate(45);
    }
    // The hub covers the inner ends of the teeth; with lado 22 its radius is 7.48.
    p.drawEllipse(QPointF(0, 0), lado * 0.34, lado * 0.34);
    // Clear mode makes the centre hole (radius 3.08 at 22 px) transparent again instead of
    // painting it.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QPointF(0, 0), lado * 0.14, lado * 0.14);
    return pm;
}

double numeroDe(const QString& texto) {
    double v = 0;
    // Text that does not parse, including an empty field, yields 0.
    return plataforma::texto::parseNumber(texto, &v) ? v : 0;
}

}  // namespace

// ---- Layout -----------------------------------------------------------------------------------

void TfrmKVOMain::Construir() {
    // The 13-pixel base font is set on the window, so every child created afterwards inherits it
    // unless it sets its own.
    QFont letra = font();
    letra.setPixelSize(13);
    setFont(letra);
    PonerFondo(this, kFondo);
    setMinimumSize(1024, 768);

    // The three columns share the width in the ratio 338:434:244, with ticket, catalogue and
    // keypad from left to right.
    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(4);
    arriba->addWidget(ConstruirTicket(), 338);
    arriba->addWidget(ConstruirCatalogo(), 434);
    arriba->addWidget(ConstruirTeclado(), 244);

    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(4, 4, 4, 0);
    forma->setSpacing(4);
    // Only the top row has stretch. The pending strip (146 high) and the bottom bar (60 high) keep
    // fixed heights, so the top row takes all spare height.
    forma->addLayout(arriba, 1);
    forma->addWidget(ConstruirPendientes());
    forma->addWidget(ConstruirBarraInferior());
    // ConstruirBarraEstado creates BarraEstado, so it must run before the status bar is added to
    // the layout.
    ConstruirBarraEstado();
    forma->addWidget(BarraEstado);
}

QWidget* TfrmKVOMain::ConstruirTicket() {
    QFrame* marco = panel(this);
    marco->setMinimumWidth(330);

    // Number, date, table and rate.
    lblNumFactura = etiqueta(QString(), 20, true, marco);
    lblNumFactura->setObjectName(QStringLiteral("lblNumFactura"));
    lblFecha = etiqueta(QString(), 12, false, marco);
    auto* numero = new QVBoxLayout;
    numero->setSpacing(0);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(6);
    // The caption and the larger number are both bottom-aligned, so their text sits on the same
    // lower edge.
    fila->addWidget(etiqueta(QStringLiteral("Ticket"), 13, false, marco), 0, Qt::AlignBottom);
    fila->addWidget(lblNumFactura, 1, Qt::AlignBottom);
    numero->addLayout(fila);
    numero->addWidget(lblFecha);

    PanelMesa = new QFrame(marco);
    PanelMesa->setObjectName(QStringLiteral("PanelMesa"));
    PanelMesa->setStyleSheet(
        QStringLiteral("QFrame#PanelMesa { background: white; border: 1px solid %1; border-radius: 4px; }")
            .arg(kBordePanel.name()));
    PanelMesa->setFixedSize(179, 40);
    imgTarifaTicket = new QLabel(PanelMesa);
    imgTarifaTicket->setFixedSize(25, 25);
    // Scaled contents make any rate picture fill the fixed 25×25 box.
    imgTarifaTicket->setScaledContents(true);
    lblMesa = etiqueta(QString(), 12, true, PanelMesa);
    lblReferencia = etiqueta(QString(), 11, false, PanelMesa);
    auto* textosMesa = new QVBoxLayout;
    textosMesa->setSpacing(0);
    textosMesa->addWidget(lblMesa);
    textosMesa->addWidget(lblReferencia);
    auto* mesa = new QHBoxLayout(PanelMesa);
    mesa->setContentsMargins(5, 2, 5, 2);
    mesa->setSpacing(6);
    mesa->addWidget(imgTarifaTicket);
    mesa->addLayout(textosMesa, 1);

    auto* cabecera = new QHBoxLayout;
    cabecera->addLayout(numero, 1);
    cabecera->addWidget(PanelMesa);

    // The lines.
    DBGFacturasLineas = new DBGrid(marco);
    DBGFacturasLineas->setObjectName(QStringLiteral("DBGFacturasLineas"));
    DBGFacturasLineas->setDataSource(&dsqryFacturasLineas);
    // A condensed letter leaves the name more room; the titles are bold.
    QFont letraLineas = DBGFacturasLineas->font();
    letraLineas.setStretch(QFont::Condensed);
    DBGFacturasLineas->setFont(letraLineas);
    letraLineas.setBold(true);
    DBGFacturasLineas->horizontalHeader()->setFont(letraLineas);
    // Each column as wide as its title and its longest value, measured in the
    // grid's own letter (the total is bold): a waiter must never read "10…" for a
    // discount of 100. The name takes what is left.
    const auto ancho = [this](const QString& titulo, bool negrita, std::initializer_list<QLatin1String> valores) {
        // Measures a column in the grid's cell font, bold when asked, for the sample values and in
        // the header font for the title.
        QFont letra = DBGFacturasLineas->font();
        letra.setBold(negrita);
        const QFontMetrics medida(letra);
        // Cell margin: the style's focus-frame margin plus one on each side, plus one. A style
        // reporting 2 gives 2×(2+1)+1 = 7.
        const int margen = 2 * (DBGFacturasLineas->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 1;
        // The title gets the 3-pixel padding of the header sections on both sides (see the style
        // sheet below) plus 1 for the section's right border.
        int w = QFontMetrics(DBGFacturasLineas->horizontalHeader()->font()).horizontalAdvance(titulo) + 2 * 3 + 1;
        for (const QLatin1String v : valores) w = std::max(w, medida.horizontalAdvance(v) + margen);
        // The widest of title and samples wins, with two pixels to spare.
        return w + 2;
    };
    // Each title is both measured and shown, so the width always fits the text on screen.
    const QString cant = QStringLiteral("Cant"), t = QStringLiteral("T"), precio = QStringLiteral("Precio"),
                  dto = QStringLiteral("Dto."), total = QStringLiteral("Total");
    // Nombre starts at 80 and is stretched later. Every other column gets exactly what ancho
    // measured for its samples.
    DBGFacturasLineas->setColumns(
        {GridColumn(QStringLiteral("CANTIDAD"), cant,
                    ancho(cant, false, {QLatin1String("888,0"), QLatin1String("8,888")})),
         GridColumn(QStringLiteral("Nombre"), QStringLiteral("Artículo"), 80),
         GridColumn(QStringLiteral("TARIFA"), t, ancho(t, false, {QLatin1String("8")}), Qt::AlignCenter),
         GridColumn(QStringLiteral("PrecioIVA"), precio, ancho(precio, false, {QLatin1String("888,88")})),
         GridColumn(QStringLiteral("DESCUENTO"), dto, ancho(dto, false, {QLatin1String("100,0")})),
         GridColumn(QStringLiteral("TotalLinea"), total,
                    ancho(total, true,
                          {QLatin1String("INVITA."), QLatin1String("8888,88"), QLatin1String("-888,88")}))});
    // Rows are 30 high for touch, and pixel scrolling keeps partial rows smooth.
    DBGFacturasLineas->setRowHeight(30);
    DBGFacturasLineas->setFocusPolicy(Qt::NoFocus);
    DBGFacturasLineas->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // No horizontal scroll bar is needed because the stretched name column absorbs the width. The
    // vertical bar is widened to 22 for fingers.
    DBGFacturasLineas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The header padding of 3px matches the 2×3 that ancho adds to each title.
    DBGFacturasLineas->setStyleSheet(QStringLiteral(
        "QTableView { background: %1; gridline-color: #d8d8c0; selection-background-color: #2f6fb5; "
        "selection-color: white; border: 1px solid %2; }"
        "QHeaderView::section { background: #dfe4ea; border: none; border-right: 1px solid #c0c8d0; "
        "border-bottom: 1px solid #a0aab4; padding: 3px; }"
        "QScrollBar:vertical { width: 22px; }")
                                         .arg(kInfo.name(), kBordePanel.name()));
    // The name takes what the other columns leave, also after the lines are read again.
    auto estirar = [this] {
        QHeaderView* h = DBGFacturasLineas->horizontalHeader();
        // Section 1 exists only once the columns are set. The guard avoids resizing a missing
        // section while the model is empty.
        if (h->count() > 1) h->setSectionResizeMode(1, QHeaderView::Stretch);
    };
    connect(DBGFacturasLineas->gridModel(), &QAbstractItemModel::modelReset, this, estirar);
    // Applied once now for the current model; the connection covers later resets.
    estirar();
    DBGFacturasLineas->setCellPainter([this](QPainter* p, const QStyleOptionViewItem& opcion, int registro,
                                             const QString& campo) {
        // registro is 1-based, so it is shifted down by one before being mapped to the store row
        // whose fields are read.
        const int fila = DBGFacturasLineas->gridModel()->storeRow(registro - 1);
        // A missing field reads as empty text, so a line without TIPO_LINEA is painted as an
        // ordinary line.
        const auto texto = [&](const char* nombre) {
            const plataforma::bd::Field* f = qryFacturasLineas.findField(QLatin1String(nombre));
            return f ? f->displayTextAt(fila) : QString();
        };
        const QString tipo = texto("TIPO_LINEA");
        QStyleOptionViewItem o = opcion;
        const bool elegida = o.state & QStyle::State_Selected;
        // The total column shows TextoTotalLinea's text for the line type and numeric total,
        // always in bold.
        if (campo == QLatin1String("TotalLinea")) {
            o.text = TextoTotalLinea(tipo, numeroDe(texto("TotalLinea")));
            o.font.setBold(true);
        }
        o.backgroundBrush = kInfo;
        if (tipo == TipoLinea::Modificador) {
            // Only the modifier's name and a priced total can be read.
            o.font.setItalic(true);
            // An unreadable cell is hidden by painting its text in its own background colour:
            // kInfo normally, the highlight colour on a selected row. A modifier's total shows
            // only when its PVP is above 0.
            const bool legible = campo == QLatin1String("Nombre") ||
                                 (campo == QLatin1String("TotalLinea") && numeroDe(texto("PVP")) > 0);
            const QColor fondo = elegida ? o.palette.color(QPalette::Highlight) : kInfo;
            const QColor color = !legible ? fondo : elegida ? kModificadorElegido : kModificador;
            o.palette.setColor(QPalette::Text, color);
            o.palette.setColor(QPalette::HighlightedText, color);
        }
        const QWidget* w = o.widget;
        // Without a widget on the option, the application style draws the cell.
        QStyle* estilo = w ? w->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        return true;
    });

    // The line buttons.
    btnCambiarUnidades = boton(QStringLiteral("Cambiar Unidades"), marco, 14);
    btnEliminar = boton(QStringLiteral("Eliminar"), marco);
    btnInvitar = boton(QStringLiteral("Invitar"), marco);
    btnDtos = boton(QStringLiteral("-%"), marco, 18);
    btnArriba = boton(QStringLiteral("Arriba"), marco);
    btnArriba->setIcon(PintarIcono(IconoTactil::Arriba, 18));
    btnArriba->setIconSize(QSize(18, 18));
    btnArriba->setIconoAlLado(true);
    btnAbajo = boton(QStringLiteral("Abajo"), marco);
    btnAbajo->setIcon(PintarIcono(IconoTactil::Abajo, 18));
    btnAbajo->setIconSize(QSize(18, 18));
    btnAbajo->setIconoAlLado(true);
    auto* botones = new QGridLayout;
    botones->setSpacing(4);
    botones->addWidget(btnCambiarUnidades, 0, 0);
    botones->addWidget(btnInvitar, 0, 1);
    botones->addWidget(btnArriba, 0, 2);
    botones->addWidget(btnDtos, 1, 0);
    botones->addWidget(btnEliminar, 1, 1);
    botones->addWidget(btnAbajo, 1, 2);
    // Both button rows are at least 48 high for touch.
    for (int r = 0; r < 2; ++r) botones->setRowMinimumHeight(r, 48);
    connect(btnCambiarUnidades, &QPushButton::clicked, this, &TfrmKVOMain::btnCambiarUnidadesClick);
    connect(btnEliminar, &QPushButton::clicked, this, &TfrmKVOMain::btnEliminarClick);
    connect(btnInvitar, &QPushButton::clicked, this, &TfrmKVOMain::btnInvitarClick);
    connect(btnDtos, &QPushButton::clicked, this, &TfrmKVOMain::btnDtosClick);
    connect(btnAbajo, &QPushButton::clicked, this, &TfrmKVOMain::btnAbajoClick);
    connect(btnArriba, &QPushButton::clicked, this, &TfrmKVOMain::btnArribaClick);
    // Only a change not tied to one field (null) re-evaluates the line buttons; edits to a single
    // field do not.
    connect(&dsqryFacturasLineas, &plataforma::bd::DataSource::dataChanged, this,
            [this](plataforma::bd::Field* f) {
                if (!f) HabilitarLineas();
            });
    // Every change of the data source's state also re-evaluates which line buttons are enabled.
    connect(&dsqryFacturasLineas, &plataforma::bd::DataSource::stateChanged, this, &TfrmKVOMain::HabilitarLineas);

    // The totals: each shrinks its figure to fit rather than cut a digit.
    auto importe = [&](int pixeles) {
        auto* l = new plataforma::ui::FittingLabel(marco);
        QFont f = l->font();
        f.setPixelSize(pixeles);
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // The figures are bold; A PAGAR is the largest at 26 px and dark red.
    lblTotalNeto = importe(14);
    lblTotalIVA = importe(14);
    lblTotal = importe(16);
    lblCobrado = importe(14);
    lblTotalPagar = importe(26);
    lblTotalPagar->setStyleSheet(QStringLiteral("color: #b00000;"));
    auto* totales = new QGridLayout;
    totales->setHorizontalSpacing(8);
    totales->setVerticalSpacing(0);
    totales->addWidget(etiqueta(QStringLiteral("Neto"), 12, false, marco), 0, 0);
    totales->addWidget(lblTotalNeto, 0, 1);
    totales->addWidget(etiqueta(QStringLiteral("IVA"), 12, false, marco), 1, 0);
    totales->addWidget(lblTotalIVA, 1, 1);
    totales->addWidget(etiqueta(QStringLiteral("Total"), 12, false, marco), 0, 2);
    totales->addWidget(lblTotal, 0, 3);
    totales->addWidget(etiqueta(QStringLiteral("Cobrado"), 12, false, marco), 1, 2);
    totales->addWidget(lblCobrado, 1, 3);
    // A PAGAR and its figure each span two columns on the third row. Columns 1 and 3 stretch, so
    // the spare width goes to the figures and not to the captions.
    totales->addWidget(etiqueta(QStringLiteral("A PAGAR"), 16, true, marco), 2, 0, 1, 2);
    totales->addWidget(lblTotalPagar, 2, 2, 1, 2);
    totales->setColumnStretch(1, 1);
    totales->setColumnStretch(3, 1);

    auto* forma = new QVBoxLayout(marco);
    forma->setContentsMargins(6, 6, 6, 6);
    forma->setSpacing(5);
    forma->addLayout(cabecera);
    forma->addWidget(DBGFacturasLineas, 1);
    forma->addLayout(botones);
    forma->addLayout(totales);
    return marco;
}

QWidget* TfrmKVOMain::ConstruirCatalogo() {
    // Page 0 is the catalogue and page 1 the favourites, in the order they are added below.
    PanelCatalogo = new QStackedWidget(this);
    PanelCatalogo->setMinimumWidth(430);

    // Each tile column needs at least 80 px and each row 72. Families (2×5) need 400×144, articles
    // (4×5) 400×288, favourites (6×5) 400×432.
    auto rejilla = [this](QWidget* padre, int filas, int columnas, const QSize& tile, const QString& corto) {
        auto* g = new TileGrid(padre);
        g->setGrid(filas, columnas);
        g->setTileSize(tile);
        g->setPictureField(QStringLiteral("IMAGEN"));
        g->setCaptionField(corto);
        g->setFallbackTextField(QStringLiteral("NOMBRE"));
        g->setMinimumSize(columnas * 80, filas * 72);
        g->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QFont f = font();
        f.setPixelSize(12);
        f.setStretch(QFont::Condensed);  // long names fit a tile where the font has it
        g->setFont(f);
        QPalette pal = g->palette();
        pal.setColor(QPalette::Window, kPanel);
        g->setPalette(pal);
        return g;
    };

    QFrame* catalogo = panel(PanelCatalogo);
    // Families are captioned by NOMBRE; both article grids use NOMBRE_KVO.
    GridFamilias = rejilla(catalogo, 2, 5, QSize(86, 91), QStringLiteral("NOMBRE"));
    GridFamilias->setObjectName(QStringLiteral("GridFamilias"));
    GridFamilias->setDataSource(&dsFamilias);
    GridFamilias->setHighlightColors(Qt::blue, kFamiliaMarcada);
    GridArticulos = rejilla(catalogo, 4, 5, QSize(86, 83), QStringLiteral("NOMBRE_KVO"));
    GridArticulos->setObjectName(QStringLiteral("GridArticulos"));
    GridArticulos->setDataSource(&dsqryArticulos);
    GridArticulos->setHighlightColors(Qt::blue, kArticuloMarcado);
    GridArticulos->setHighlightedRecord(0);
    auto* separador = new QFrame(catalogo);
    separador->setFrameShape(QFrame::HLine);
    separador->setStyleSheet(QStringLiteral("color: %1;").arg(kBordePanel.name()));
    auto* c = new QVBoxLayout(catalogo);
    c->setContentsMargins(2, 2, 2, 2);
    c->setSpacing(2);
    // Families and articles share the catalogue's height in the ratio 182:332.
    c->addWidget(GridFamilias, 182);
    c->addWidget(separador);
    c->addWidget(GridArticulos, 332);

    PanelFavoritos = panel(PanelCatalogo);
    PanelFavoritos->setObjectName(QStringLiteral("PanelFavoritos"));
    GridArticulosF = rejilla(PanelFavoritos, 6, 5, QSize(86, 87), QStringLiteral("NOMBRE_KVO"));
    GridArticulosF->setObjectName(QStringLiteral("GridArticulosF"));
    // The favourites grid reads the same article data source as the catalogue's article grid.
    GridArticulosF->setDataSource(&dsqryArticulos);
    GridArticulosF->setHighlightedRecord(0);
    auto* f = new QVBoxLayout(PanelFavoritos);
    f->setContentsMargins(2, 2, 2, 2);
    f->addWidget(GridArticulosF);

    PanelCatalogo->addWidget(catalogo);
    PanelCatalogo->addWidget(PanelFavoritos);
    connect(GridFamilias, &TileGrid::tileClicked, this, &TfrmKVOMain::GridFamiliasClick);
    // A long press or right click on a family tile: its articles, without the repaint.
    connect(GridFamilias, &TileGrid::tileContextRequested, this, [this] {
        CargarArticulos();
        MarcarFamilia(true);
    });
    // Both article grids get the same corner field and the same three handlers, so a tile behaves
    // alike on either page.
    for (TileGrid* g : {GridArticulos, GridArticulosF}) {
        // The article's identifier in the tile's corner: a new line, never merged.
        g->setCornerField(QStringLiteral("ID_ARTICULO"));
        connect(g, &TileGrid::tileClicked, this, &TfrmKVOMain::GridArticulosClick);
        connect(g, &TileGrid::tileCornerClicked, this, &TfrmKVOMain::lblIdArticuloClick);
        connect(g, &TileGrid::tileContextRequested, this, [this] { AgregarArticuloActual(); });
    }
    return PanelCatalogo;
}

QWidget* TfrmKVOMain::ConstruirTeclado() {
    auto* columna = new QWidget(this);
    columna->setMinimumWidth(236);

    // The establishment and the clock.
    QFrame* estab = panel(columna);
    // The establishment's logo comes from LOGOTIPOKVO, stretched into a fixed 56×56 square.
    DBLogo = new plataforma::ui::DBImage(estab);
    DBLogo->setDataSource(&ModDatos->dsEstablecimiento);
    DBLogo->setFieldName(QStringLiteral("LOGOTIPOKVO"));
    DBLogo->setStretch(true);
    DBLogo->setFixedSize(56, 56);
    DBLogo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The establishment's texts wrap, so a long name or address grows downward instead of widening
    // the column.
    auto datoEstab = [&](const QString& campo, int pixeles, bool negrita) {
        auto* t = new plataforma::ui::DBText(estab);
        t->setDataSource(&ModDatos->dsEstablecimiento);
        t->setFieldName(campo);
        QFont f = t->font();
        f.setPixelSize(pixeles);
        f.setBold(negrita);
        t->setFont(f);
        t->setWordWrap(true);
        return t;
    };
    DBNombreEstab = datoEstab(QStringLiteral("NOMBRE_ESTAB"), 13, true);
    DBDireccion = datoEstab(QStringLiteral("DIRECCION"), 11, false);
    DBNif = datoEstab(QStringLiteral("NIF"), 11, false);
    auto* textosEstab = new QVBoxLayout;
    textosEstab->setSpacing(0);
    textosEstab->addWidget(DBNombreEstab);
    textosEstab->addWidget(DBDireccion);
    textosEstab->addWidget(DBNif);
    auto* e = new QHBoxLayout(estab);
    e->setContentsMargins(5, 4, 5, 4);
    // 66 leaves room for the 56-pixel logo, the 4-pixel top and bottom margins and the 1-pixel
    // border on each side: 56+8+2.
    estab->setMinimumHeight(66);
    e->addWidget(DBLogo, 0, Qt::AlignTop);
    e->addLayout(textosEstab, 1);

    LEDReloj = new LedLabel(columna);
    LEDReloj->setObjectName(QStringLiteral("LEDReloj"));
    LEDReloj->setText(QStringLiteral("00:00"));
    // Five digits fit a time in the form of the initial "00:00".
    LEDReloj->setDigitCount(5);
    LEDReloj->setColor(QColor(80, 220, 255));
    LEDReloj->setAlignment(Qt::AlignCenter);
    LEDReloj->setFixedHeight(34);

    // The keypad.
    QFrame* teclado = panel(columna);
    lblAuxCant = etiqueta(QString(), 13, true, teclado);
    lblAuxCant->setObjectName(QStringLiteral("lblAuxCant"));
    lblCantidad = new LedLabel(teclado);
    lblCantidad->setObjectName(QStringLiteral("lblCantidad"));
    // The quantity display holds seven digits.
    lblCantidad->setDigitCount(7);
    lblCantidad->setColor(QColor(255, 60, 40));
    lblCantidad->setFixedHeight(44);
    auto* teclas = new QGridLayout;
    teclas->setSpacing(4);
    // A key spans one cell unless told otherwise; every key uses 24-pixel text.
    auto tecla = [&](const QString& texto, int fila, int col, int filas = 1, int cols = 1) {
        BotonTactil* b = boton(texto, teclado, 24);
        teclas->addWidget(b, fila, col, filas, cols);
        return b;
    };
    // Each digit's row and column: 7-8-9 on top, then 4-6 and 1-3. 0 sits on the bottom row
    // spanning columns 0 and 1, beside the point at column 2. C and X fill column 3, two rows
    // each.
    const int posiciones[10][2] = {{3, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}};
    for (int d = 0; d < 10; ++d) {
        btnDigito[static_cast<size_t>(d)] =
            tecla(QString::number(d), posiciones[d][0], posiciones[d][1], 1, d == 0 ? 2 : 1);
        // Names run btn0 to btn9, indexed by the digit itself.
        btnDigito[static_cast<size_t>(d)]->setObjectName(QStringLiteral("btn%1").arg(d));
    }
    btnPunto = tecla(QStringLiteral("."), 3, 2);
    btnPunto->setObjectName(QStringLiteral("btnPunto"));
    btnBorrarC = tecla(QStringLiteral("C"), 0, 3, 2);
    btnBorrarC->setObjectName(QStringLiteral("btnBorrarC"));
    btnPrecio = tecla(QStringLiteral("X"), 2, 3, 2);
    btnPrecio->setObjectName(QStringLiteral("btnPrecio"));
    for (int r = 0; r < 4; ++r) teclas->setRowMinimumHeight(r, 54);
    // Each digit key passes its own caption, so btnTeclaClick receives "0" to "9"; the point
    // passes ".".
    for (BotonTactil* b : btnDigito) connect(b, &QPushButton::clicked, this, [this, b] { btnTeclaClick(b->text()); });
    connect(btnPunto, &QPushButton::clicked, this, [this] { btnTeclaClick(QStringLiteral(".")); });
    connect(btnBorrarC, &QPushButton::clicked, this, &TfrmKVOMain::btnBorrarClick);
    connect(btnPrecio, &QPushButton::clicked, this, &TfrmKVOMain::btnPrecioClick);
    auto* k = new QVBoxLayout(teclado);
    k->setContentsMargins(5, 4, 5, 5);
    k->setSpacing(3);
    k->addWidget(lblAuxCant);
    k->addWidget(lblCantidad);
    k->addLayout(teclas, 1);

    // The waiter.
    Panel2 = panel(columna);
    auto* tituloUsuario = etiqueta(QStringLiteral("Usuario"), 12, false, Panel2);
    DBNombreUsuario = new plataforma::ui::DBText(Panel2);
    // The waiter's name and photo come from the session's user data source; both start hidden.
    DBNombreUsuario->setDataSource(&Sesion.dsUsuario);
    DBNombreUsuario->setFieldName(QStringLiteral("NOMBRE"));
    DBNombreUsuario->setWordWrap(true);
    QFont nombre = DBNombreUsuario->font();
    nombre.setPixelSize(14);
    nombre.setBold(true);
    DBNombreUsuario->setFont(nombre);
    DBNombreUsuario->hide();
    DBImagenUsuario = new plataforma::ui::DBImage(Panel2);
    DBImagenUsuario->setDataSource(&Sesion.dsUsuario);
    DBImagenUsuario->setFieldName(QStringLiteral("FOTOGRAFIA"));
    DBImagenUsuario->setStretch(true);
    DBImagenUsuario->setFixedSize(105, 105);
    DBImagenUsuario->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    DBImagenUsuario->setToolTip(QStringLiteral("Usuario Activo"));
    DBImagenUsuario->hide();
    auto* textosUsuario = new QVBoxLayout;
    textosUsuario->addWidget(tituloUsuario);
    textosUsuario->addWidget(DBNombreUsuario);
    textosUsuario->addStretch(1);
    auto* u = new QHBoxLayout(Panel2);
    u->setContentsMargins(5, 5, 5, 5);
    u->addWidget(DBImagenUsuario);
    u->addLayout(textosUsuario, 1);
    // 117 leaves room for the 105-pixel photo, the 5-pixel margins and a 1-pixel border on each
    // side: 105+10+2.
    Panel2->setMinimumHeight(117);

    auto* forma = new QVBoxLayout(columna);
    forma->setContentsMargins(0, 0, 0, 0);
    forma->setSpacing(4);
    forma->addWidget(estab);
    forma->addWidget(LEDReloj);
    // The keypad takes all spare height of the column.
    forma->addWidget(teclado, 1);
    forma->addWidget(Panel2);
    return columna;
}

QWidget* TfrmKVOMain::ConstruirPendientes() {
    QFrame* marco = panel(this);
    marco->setFixedHeight(146);

    DBGridPdtes = new TileGrid(marco);
    DBGridPdtes->setObjectName(QStringLiteral("DBGridPdtes"));
    DBGridPdtes->setGrid(2, 5);
    // Wider and taller than the 71 x 59 panels they stand for: the tile's frame
    // and margins take room, and the opening date must be read whole.
    DBGridPdtes->setTileSize(QSize(88, 60));
    // 440×120 is exactly five 88-wide tiles by two 60-high ones, so ten tickets show per page.
    DBGridPdtes->setFixedSize(440, 120);
    DBGridPdtes->setDataSource(&dsFacturasPdtes);
    DBGridPdtes->setHighlightedRecord(0);
    DBGridPdtes->setTileColors(QColor(170, 150, 110), kCrema);
    QPalette pal = DBGridPdtes->palette();
    pal.setColor(QPalette::Window, kPanel);
    DBGridPdtes->setPalette(pal);
    DBGridPdtes->setHighlightColors(QColor(200, 150, 0), QColor(255, 236, 160));
    // Each pending tile is painted by PintarTicketPendiente; the painter's last flag is not used.
    DBGridPdtes->setTilePainter([this](QPainter* p, const QRect& dentro, int registro, bool) {
        return PintarTicketPendiente(p, dentro, registro);
    });
    connect(DBGridPdtes, &TileGrid::tileClicked, this, &TfrmKVOMain::DBGridPdtesClick);
    // More than ten pending tickets: the strip's pages.
    btnPdtesArriba = boton(QString(), marco);
    btnPdtesArriba->setIcon(PintarIcono(IconoTactil::Arriba, 16));
    btnPdtesAbajo = boton(QString(), marco);
    btnPdtesAbajo->setIcon(PintarIcono(IconoTactil::Abajo, 16));
    for (BotonTactil* b : {btnPdtesArriba, btnPdtesAbajo}) {
        b->setIconSize(QSize(16, 16));
        b->setMinimumSize(26, 40);
        b->setFixedWidth(26);
    }
    // Each arrow is enabled only when the strip has a page in its direction.
    const auto paginas = [this] {
        btnPdtesArriba->setEnabled(DBGridPdtes->hasPriorPage());
        btnPdtesAbajo->setEnabled(DBGridPdtes->hasNextPage());
    };
    connect(DBGridPdtes, &TileGrid::pageChanged, this, paginas);
    connect(btnPdtesArriba, &QPushButton::clicked, DBGridPdtes, &TileGrid::priorPage);
    connect(btnPdtesAbajo, &QPushButton::clicked, DBGridPdtes, &TileGrid::nextPage);
    // Run once now, since pageChanged only fires on a later change of page.
    paginas();

    LMDButton14 = boton(QStringLiteral("Pdte"), marco);
    btnRecuperar = boton(QStringLiteral("Recuperar"), marco);
    btnRecuperar->setToolTip(QStringLiteral("Recuperar una factura apartada"));
    btnAnular = boton(QStringLiteral("Anular"), marco);
    btnNuevaVenta = boton(QStringLiteral("Nuevo"), marco, 18);
    btnNuevaVenta->setObjectName(QStringLiteral("btnNuevaVenta"));
    btnCobrar = boton(QStringLiteral("Cobrar"), marco, 22);
    // The "\r\n" splits the caption into two lines on the button.
    btnCobroRapido = boton(QStringLiteral("Cobro\r\nRápido"), marco);
    btnCobroRapido->setIconSize(QSize(28, 28));
    btnCobroRapido->setIconoAlLado(true);
    btnCuenta = boton(QStringLiteral("Cuenta "), marco);
    btnFacturar = boton(QStringLiteral("Facturar"), marco);
    // This button selects a table; Ctrl+M triggers it too.
    btnRetirarEfectivo = boton(QStringLiteral("Mesa"), marco);
    btnRetirarEfectivo->setToolTip(QStringLiteral("Seleccionar Mesa"));
    LMDButton1 = boton(QStringLiteral("Modificadores"), marco, 14);

    auto* acciones = new QGridLayout;
    acciones->setSpacing(4);
    acciones->addWidget(btnNuevaVenta, 0, 0);
    acciones->addWidget(LMDButton14, 0, 1);
    acciones->addWidget(btnRecuperar, 1, 0);
    acciones->addWidget(btnAnular, 1, 1);
    // Column 2 is an empty 6-pixel gap. Cobrar fills column 3 over both rows, and Modificadores
    // spans columns 5 and 6.
    acciones->setColumnMinimumWidth(2, 6);
    acciones->addWidget(btnCobrar, 0, 3, 2, 1);
    acciones->addWidget(btnCobroRapido, 0, 4);
    acciones->addWidget(btnCuenta, 0, 5);
    acciones->addWidget(btnFacturar, 0, 6);
    acciones->addWidget(btnRetirarEfectivo, 1, 4);
    acciones->addWidget(LMDButton1, 1, 5, 1, 2);
    // Every column but the gap stretches, so the buttons share the width equally.
    for (int c : {0, 1, 3, 4, 5, 6}) acciones->setColumnStretch(c, 1);

    auto* paginasPdtes = new QVBoxLayout;
    paginasPdtes->setSpacing(4);
    paginasPdtes->addWidget(btnPdtesArriba);
    paginasPdtes->addWidget(btnPdtesAbajo);
    auto* tiras = new QHBoxLayout;
    tiras->setSpacing(2);
    tiras->addWidget(DBGridPdtes);
    tiras->addLayout(paginasPdtes);
    auto* pendientes = new QVBoxLayout;
    pendientes->setSpacing(1);
    pendientes->addWidget(etiqueta(QStringLiteral("Tickets pendientes"), 12, true, marco));
    pendientes->addLayout(tiras);
    auto* forma = new QHBoxLayout(marco);
    forma->setContentsMargins(4, 4, 4, 4);
    forma->setSpacing(6);
    forma->addLayout(pendientes);
    // The action buttons take the strip's spare width; the pending tickets keep their fixed size.
    forma->addLayout(acciones, 1);
    connect(btnNuevaVenta, &QPushButton::clicked, this, &TfrmKVOMain::ALNuevoExecute);
    connect(LMDButton14, &QPushButton::clicked, this, &TfrmKVOMain::ALPendienteExecute);
    connect(btnRecuperar, &QPushButton::clicked, this, &TfrmKVOMain::ACRecuperarExecute);
    connect(btnAnular, &QPushButton::clicked, this, &TfrmKVOMain::ALAnularExecute);
    connect(LMDButton1, &QPushButton::clicked, this, &TfrmKVOMain::ALModificadorExecute);
    connect(btnCobrar, &QPushButton::clicked, this, &TfrmKVOMain::ALCobrarExecute);
    connect(btnCobroRapido, &QPushButton::clicked, this, &TfrmKVOMain::ALCobroRapidoExecute);
    connect(btnCuenta, &QPushButton::clicked, this, &TfrmKVOMain::ALCuentaExecute);
    connect(btnFacturar, &QPushButton::clicked, this, &TfrmKVOMain::ALFacturarExecute);
    btnRetirarEfectivo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(btnRetirarEfectivo, &QPushButton::clicked, this, &TfrmKVOMain::ALMesasExecute);
    return marco;
}

QWidget* TfrmKVOMain::ConstruirBarraInferior() {
    auto* barra = new QWidget(this);
    barra->setFixedHeight(60);
    btnTarifa = boton(QString(), barra);
    // The rate button is fixed at 70×57 with a 40-pixel icon; the other buttons share the
    // remaining width.
    btnTarifa->setFixedSize(70, 57);
    btnTarifa->setIconSize(QSize(40, 40));
    btnUsuario = boton(QStringLiteral("Cambio   \r\nCamarero  "), barra);
    btnUsuario->setObjectName(QStringLiteral("btnUsuario"));
    btnFavoritos = boton(QStringLiteral("Favoritos"), barra);
    btnFamilias = boton(QStringLiteral("Familias"), barra);
    // A hidden widget takes no room in a box layout, so the other buttons share its width until it
    // is shown.
    btnFamilias->hide();
    btnCodigoBarras = boton(QStringLiteral("Código\r\nBarras"), barra);
    ntnReferencia = boton(QStringLiteral("Referencia"), barra);
    btnCobroCreditos = boton(QStringLiteral("Ticket\r\nMesa"), barra);
    LMDButton10 = boton(QStringLiteral("Abrir\r\nCajón"), barra);
    btnUtilidades = boton(QStringLiteral("Utilidades"), barra);
    btnSalir = boton(QStringLiteral("Salir"), barra, 17);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setIcon(PintarIcono(IconoTactil::Cancelar, 24));
    btnSalir->setIconSize(QSize(24, 24));
    btnSalir->setIconoAlLado(true);

    auto* forma = new QHBoxLayout(barra);
    forma->setContentsMargins(0, 0, 0, 0);
    forma->setSpacing(4);
    forma->addWidget(btnTarifa);
    for (BotonTactil* b : {btnUsuario, btnFavoritos, btnFamilias, btnCodigoBarras, ntnReferencia, btnCobroCreditos,
                           LMDButton10, btnUtilidades})
        forma->addWidget(b, 1);
    // A 12-pixel gap keeps Salir apart from the other buttons.
    forma->addSpacing(12);
    forma->addWidget(btnSalir, 1);

    connect(btnUsuario, &QPushButton::clicked, this, &TfrmKVOMain::CambioUsuario);
    connect(btnFavoritos, &QPushButton::clicked, this, &TfrmKVOMain::ALFavoritosExecute);
    connect(btnFamilias, &QPushButton::clicked, this, &TfrmKVOMain::ALFamiliasExecute);
    connect(btnSalir, &QPushButton::clicked, this, &TfrmKVOMain::ALSalirExecute);
    connect(ntnReferencia, &QPushButton::clicked, this, &TfrmKVOMain::ALReferenciaExecute);
    connect(btnCodigoBarras, &QPushButton::clicked, this, &TfrmKVOMain::btnCodigoBarrasClick);
    connect(btnTarifa, &QPushButton::clicked, this, &TfrmKVOMain::btnTarifaClick);
    connect(btnCobroCreditos, &QPushButton::clicked, this, &TfrmKVOMain::AlTicketMesaExecute);
    connect(LMDButton10, &QPushButton::clicked, this, &TfrmKVOMain::LMDButton10Click);
    connect(btnUtilidades, &QPushButton::clicked, this, &TfrmKVOMain::btnUtilidadesClick);
    // The image list of the utilities button: one picture, shown while the first
    // series is in use (Ctrl+Alt+B).
    btnUtilidades->setIconSize(QSize(22, 22));
    btnUtilidades->setIconoAlLado(true);
    // The cog is painted at 22 px, the icon size set just above.
    ImagenesZUL = {QIcon(PintarRueda(22))};
    PonerImagenUtilidades(0);
    return barra;
}

void TfrmKVOMain::ConstruirBarraEstado() {
    BarraEstado = new QStatusBar(this);
    BarraEstado->setSizeGripEnabled(false);
    BarraEstado->setStyleSheet(QStringLiteral(
        "QStatusBar { background: #dfe4ea; } QStatusBar::item { border: none; }"
        "QLabel { border-left: 1px solid #aab4be; padding: 0 4px; color: #1c2530; }"));
    // Status panels get their minimum widths from this table by index, and panel 11 stretches to
    // fill the bar.
    const int anchos[12] = {0, 22, 0, 0, 22, 0, 0, 70, 6, 150, 150, 6};
    for (size_t i = 0; i < panelesEstado_.size(); ++i) {
        auto* l = new QLabel(BarraEstado);
        l->setMinimumWidth(anchos[i]);
        panelesEstado_[i] = l;
        BarraEstado->addWidget(l, i == 11 ? 1 : 0);
    }
    // Panels 0, 3 and 6 carry fixed captions; the panels between them are left for their values.
    PanelEstado(0)->setText(QStringLiteral("Establecimiento"));
    PanelEstado(3)->setText(QStringLiteral("Caja"));
    PanelEstado(6)->setText(QStringLiteral("Usuario"));
}

// DBGridPdtesPaintPanel: the ticket's picture, "T:" and its number, its text
// (reference, table or opening time) and its opening date at the lower edge. A
// picture that cannot be read leaves the tile without one and says nothing: the
// tile is painted again and again.
bool TfrmKVOMain::PintarTicketPendiente(QPainter* p, const QRect& dentro, int registro) {
    // registro is 1-based, so it is shifted down by one before the query's row is looked up.
    const int fila = qryFacturasPdtes.rowAt(registro - 1);
    const auto texto = [&](const char* campo) {
        const plataforma::bd::Field* f = qryFacturasPdtes.findField(QLatin1String(campo));
        return f ? f->displayTextAt(fila) : QString();
    };
    // A ticket counts as the waiter's own only when its ID_USUARIO matches a logged-in user; with
    // no user (0) no ticket matches.
    const bool mio = numeroDe(texto("ID_USUARIO")) == DatosKVO.IdUsuarioNum && DatosKVO.IdUsuarioNum != 0;
    // Only the current record is marked as chosen, and only while PendienteElegido is set.
    const bool elegido = PendienteElegido && registro == qryFacturasPdtes.recNo();
    const QImage imagen = ImagenDeCarpeta(ImagenTicketPendiente(elegido, mio));
    constexpr int kLado = 20;
    // The picture's background (its bottom-left pixel's colour) lets the tile's
    // fill show, also the highlighted tile's.
    if (!imagen.isNull()) p->drawPixmap(QRect(dentro.topLeft(), QSize(kLado, kLado)), GlifoDeBitmap(imagen));

    QFont f = p->font();
    f.setPixelSize(11);
    f.setBold(true);
    p->setFont(f);
    p->setPen(QColor(40, 40, 40));
    // The number sits right of the 20-pixel picture, in a band as tall as the picture, and is cut
    // with an ellipsis if it is too wide.
    const QRect numero(dentro.left() + kLado + 2, dentro.top(), dentro.width() - kLado - 2, kLado);
    p->drawText(numero, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(f).elidedText(QStringLiteral("T:") + texto("NUMERO"), Qt::ElideRight, numero.width()));
    f.setBold(false);
    f.setPixelSize(9);
    const QFontMetrics medidaFecha(f);
    // The date band is placed first, on the tile's lower edge at the 9-pixel font's height,
    // because the middle band's height depends on its top.
    const QRect fecha(dentro.left(), dentro.bottom() - medidaFecha.height() + 1, dentro.width(), medidaFecha.height());
    p->setFont(f);
    p->setPen(QColor(90, 90, 90));
    p->drawText(fecha, Qt::AlignCenter,
                medidaFecha.elidedText(texto("FECHA_APERTURA"), Qt::ElideRight, fecha.width()));
    f.setPixelSize(10);
    f.setBold(true);
    p->setFont(f);
    p->setPen(QColor(30, 60, 120));
    // The middle text fills the height between the number band and the date band, centred and
    // elided to the tile's width.
    const QRect medio(dentro.left(), numero.bottom() + 1, dentro.width(), fecha.top() - numero.bottom() - 1);
    p->drawText(medio, Qt::AlignCenter,
                QFontMetrics(f).elidedText(texto("TextoPdte"), Qt::ElideRight, medio.width()));
    return true;
}
