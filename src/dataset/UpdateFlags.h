#pragma once

#include "dataset/Field.h"

#include <QStringList>

namespace dataset {

class DataSet;

// Marks `keys` (the screens pass one name) as the fields that locate a row when changes are
// written: they get in-update, in-where and in-key; every other field loses in-where and keeps
// its other flags. Unknown names are refused before anything changes.
void SetFlagKey(DataSet &dataSet, const QStringList &keys);

// Gives each field of `fields` the provider flags `flags` (the screens pass none: the field is
// never written nor used to find the row) and clears its required mark. Unknown names are refused
// before anything changes.
void SetFlagField(DataSet &dataSet, const QStringList &fields, ProviderFlags flags);

} // namespace dataset
