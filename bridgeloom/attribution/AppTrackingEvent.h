#pragma once
// An attribution event in the layer's own terms, so that callers never touch SDK types:
// a token, an optional revenue with its currency, identifiers, and callback and partner
// parameters kept as key, value, key, value ...

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kettlebird::Bridgeloom {

class AppTrackingEvent {
public:
    explicit AppTrackingEvent(std::string eventToken) : eventToken(std::move(eventToken)) {}

    const std::string& EventToken() const { return eventToken; }
    const std::string& Currency() const { return currency; }
    const std::string& TransactionId() const { return transactionId; }
    const std::optional<double>& Revenue() const { return revenue; }
    // Absent until the first parameter is added.
    const std::optional<std::vector<std::string>>& PartnerList() const { return partnerList; }
    const std::optional<std::vector<std::string>>& CallbackList() const { return callbackList; }
    const std::string& CallbackId() const { return callbackId; }

    void setRevenue(double amount, std::string revenueCurrency) {
        revenue = amount;
        currency = std::move(revenueCurrency);
    }
    void addCallbackParameter(const std::string& key, const std::string& value) { Append(callbackList, key, value); }
    void addPartnerParameter(const std::string& key, const std::string& value) { Append(partnerList, key, value); }
    void setTransactionId(std::string id) { transactionId = std::move(id); }
    void setCallbackId(std::string id) { callbackId = std::move(id); }

private:
    static void Append(std::optional<std::vector<std::string>>& list, const std::string& key,
                       const std::string& value) {
        if (!list) list.emplace();
        list->push_back(key);
        list->push_back(value);
    }

    std::string eventToken;
    std::string currency;
    std::string callbackId;
    std::string transactionId;
    std::optional<double> revenue;
    std::optional<std::vector<std::string>> partnerList;
    std::optional<std::vector<std::string>> callbackList;
};

}  // namespace Kettlebird::Bridgeloom
