/*
 * Maps SingleItem and ItemBundle onto template records; the quoted names are the keys, independent
 * of the C++ member names.
 */
#include "mScript/PlayerData/SingleItem.h"

#include "engine/template/TemplateFields.h"
#include "mScript/PlayerData/ItemBundle.h"

VI_TEMPLATE_RECORD(SingleItem, f.Field("Count", &SingleItem::Count);
                   f.Field("ItemType", &SingleItem::ItemType);
                   f.Field("multipleCost", &SingleItem::multipleCost););
VI_TEMPLATE_RECORD(ItemBundle, f.Field("Items", &ItemBundle::Items););
