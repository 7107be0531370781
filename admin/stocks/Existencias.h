#pragma once

// The writes of the stock window that change which stock row a record is: a new
// row, or a row moved to another warehouse or article, and a row deleted. What is
// pending to receive stays derived from the orders (shared/datos/Pendiente.h): the
// figures of the row's pair before and after are set again, the pair left made
// again while orders still await it; a row that stored orders still await cannot
// be deleted. Each runs in one transaction (retried after a deadlock), the row of
// the window's dataset written through the dataset, which takes it only once the
// transaction is committed.

namespace plataforma::bd {
class Connection;
class Dataset;
}  // namespace plataforma::bd

// Whether the dataset's pending record is a new stock row or moves one to another
// warehouse or article.
bool CambiaDeFila(const plataforma::bd::Dataset& fila);

// Writes the dataset's pending record (on PV_STOCK) with the figures of its pair
// and of the pair it leaves, article by article in ascending id as the cash-desk
// closing takes them: each article's stock rows held, the record written in its
// article's pass before that article's row is held, the warehouse and unit it names
// anew read held before, the article once its pass holds it. A row moved to a
// lower-numbered article is written in its old article's pass (its stored values,
// the user's changes over them, under the new key), the new key made and held in
// the new article's pass before; a row gone by then is refused (changedByOther).
void GuardarFilaStock(plataforma::bd::Connection& c, plataforma::bd::Dataset& fila);

// Deletes the dataset's current stock row, unless stored orders of its warehouse
// still await its article (whose stock is kept): then referencias::EnUso, nothing
// deleted, «No se puede borrar la fila de «AGUA» en el almacén «CENTRAL»: la esperan
// los pedidos 12 y 13.»
void BorrarFilaStock(plataforma::bd::Connection& c, plataforma::bd::Dataset& fila);
