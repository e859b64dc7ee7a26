#pragma once
namespace pelloria {
// The shop's component types, for the templates.
void RegisterShopComponents();
}
