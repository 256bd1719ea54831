/*
 * Builds the request body from the inside out: typed values become attributes, attributes become
 * records, and the records are wrapped in one scope and one resource. PartialRejection reads the
 * collector's answer to such a request and turns whatever it cannot use into a zero count. Neither
 * direction keeps state between calls.
 */
#include "engine/analytics/OtlpLogsEncoder.h"

#include <nlohmann/json.hpp>

#include "engine/storage/JsonText.h"

namespace Tamber::Engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr int SeverityInfo = 9;

// OTLP's JSON form writes 64-bit integers as decimal strings.
Json AnyValue(const AnalyticsValue& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return {{"intValue", std::to_string(*integer)}};
  if (const auto* real = std::get_if<double>(&value)) return {{"doubleValue", *real}};
  return {{"stringValue", std::get<std::string>(value)}};
}

Json Attribute(const std::string& key, const AnalyticsValue& value) { return {{"key", key}, {"value", AnyValue(value)}}; }

// `time` fills both time fields, as decimal strings like the other 64-bit integers.
Json Record(const std::string& name, std::int64_t time, Json attributes) {
  return {{"timeUnixNano", std::to_string(time)},
          {"observedTimeUnixNano", std::to_string(time)},
          {"severityNumber", SeverityInfo},
          {"severityText", "INFO"},
          {"body", {{"stringValue", name}}},
          {"attributes", std::move(attributes)}};
}

}  // namespace

OtlpLogsEncoder::OtlpLogsEncoder(std::string serviceName, std::string serviceVersion, std::string installId)
    : _serviceName(std::move(serviceName)), _serviceVersion(std::move(serviceVersion)), _installId(std::move(installId)) {}

std::string OtlpLogsEncoder::Encode(const std::vector<AnalyticsEvent>& events, std::uint64_t dropped,
                                    std::int64_t nowUnixNano) const {
  Json records = Json::array();
  for (const AnalyticsEvent& event : events) {
    Json attributes = Json::array({Attribute("event.name", event.Name), Attribute("event.id", event.Id)});
    for (const auto& [name, value] : event.Parameters) attributes.push_back(Attribute(name, value));
    records.push_back(Record(event.Name, event.TimeUnixNano, std::move(attributes)));
  }
  if (dropped > 0) {
    // Comes after the events and is stamped with the time of encoding, as the lost events' own
    // times are not passed in. The cast picks the integer alternative of AnalyticsValue, so the
    // count is written as an intValue.
    records.push_back(Record(DroppedEventName, nowUnixNano,
                             Json::array({Attribute("event.name", std::string(DroppedEventName)),
                                          Attribute("dropped_count", static_cast<std::int64_t>(dropped))})));
  }
  const Json resource{{"attributes", Json::array({Attribute("service.name", _serviceName),
                                                  Attribute("service.version", _serviceVersion),
                                                  Attribute("app.installation.id", _installId)})}};
  const Json scopeLogs{{"scope", {{"name", ScopeName}}}, {"logRecords", std::move(records)}};
  // Json::array is spelled out because braces around a single value may be taken for a copy of it,
  // which would lose the list.
  const Json request{{"resourceLogs", Json::array({Json{{"resource", resource}, {"scopeLogs", Json::array({scopeLogs})}}})}};
  return request.dump();
}

// The message is read before the count, so an answer with a message but no usable count still
// gives the reason, with Records at 0.
OtlpLogsEncoder::Rejection OtlpLogsEncoder::PartialRejection(std::string_view responseBody) {
  nlohmann::json answer;
  std::string whyNot;
  if (responseBody.empty() || !JsonText::Parse(responseBody, answer, whyNot) || !answer.is_object()) return {};
  const auto partial = answer.find("partialSuccess");
  if (partial == answer.end() || !partial->is_object()) return {};
  Rejection rejection;
  if (const auto message = partial->find("errorMessage"); message != partial->end() && message->is_string())
    rejection.Message = message->get<std::string>();
  const auto count = partial->find("rejectedLogRecords");
  if (count == partial->end()) return rejection;
  if (count->is_number_unsigned()) {
    rejection.Records = count->get<std::uint64_t>();
  } else if (count->is_string()) {
    const std::string& text = count->get_ref<const std::string&>();
    // Nineteen digits stay below 2^64 (about 1.8e19), so std::stoull cannot throw for range. The
    // digit check also keeps out signs and spaces, which std::stoull would accept: "12" gives 12,
    // "-1" leaves 0.
    if (!text.empty() && text.size() <= 19 && text.find_first_not_of("0123456789") == std::string::npos)
      rejection.Records = std::stoull(text);
  }
  return rejection;
}

}  // namespace Tamber::Engine
