#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace dataset {

// An event of a dataset that screens attach their handlers to. Handlers run in the order they
// were attached; one attached with a context object stops running once that object is destroyed,
// so a screen that dies before the dataset leaves nothing dangling. An exception thrown by a
// handler stops the operation that fired the event, as an abort does.
template <typename... Args>
class Hook {
public:
    using Handler = std::function<void(Args...)>;

    void attach(Handler handler, const QObject *context = nullptr)
    {
        entries_.push_back(std::make_shared<Entry>(Entry{std::move(handler), context, context != nullptr}));
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

    void operator()(Args... args) const
    {
        // By index and through a shared copy: a handler may attach further handlers.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const std::shared_ptr<Entry> entry = entries_[i];
            if (entry->bound && !entry->context)
                continue;
            entry->handler(args...);
        }
    }

private:
    struct Entry {
        Handler handler;
        QPointer<const QObject> context;
        bool bound;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace dataset
