#pragma once

// What the purchasing writes name anew: the warehouses, articles and units their
// rows store, which each write reads held against their deletion
// (referencias::ExigirReferencias) at the end of its transaction, after its stock
// rows.

#include "admin/principal/RegistrosEnUso.h"

#include <vector>

struct LineaAutomatica;

// An order's header: its warehouse when new or changed; the automatic lines
// written with it: their articles and units.
std::vector<referencias::Referencia> ReferenciasDePedido(const plataforma::bd::Dataset& cabecera,
                                                         const std::vector<LineaAutomatica>& lineas);
// An order line: its article and unit when new or changed.
std::vector<referencias::Referencia> ReferenciasDeLineaPedido(const plataforma::bd::Dataset& linea);
// A delivery note's header: its warehouse when new or changed.
std::vector<referencias::Referencia> ReferenciasDeAlbaran(const plataforma::bd::Dataset& cabecera);
// A note line: its article, unit and warehouse when new or changed.
std::vector<referencias::Referencia> ReferenciasDeLineaAlbaran(const plataforma::bd::Dataset& linea);
// An order copied into a note: the order's warehouse (third column of `pedido`) and
// the article and unit of each line (first and second columns of `lineas`).
std::vector<referencias::Referencia> ReferenciasDeCopia(const plataforma::bd::RecordStore& pedido,
                                                        const plataforma::bd::RecordStore& lineas);
