#pragma once
// IShopCustomers: whether customers are inside the shop, as the day display
// needs it to hold back the end of the day. The game manager's customer
// manager implements it; the day display reaches it with RefAs.
namespace game {

class IShopCustomers {
 public:
  virtual ~IShopCustomers() = default;
  // Someone is on the way in, shopping, or in the checkout line.
  virtual bool AnyCustomerInShop() const = 0;
};

}  // namespace game
