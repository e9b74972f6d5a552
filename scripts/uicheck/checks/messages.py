"""The counts in the program's messages, written in the locale's integers."""
import re

# A count in the locale's integers: digits and the group separators of the common locales.
COUNT = r"\d[\d,.'\u00a0\u202f]*"
MARKED = r"points? marked as filtered"
DELETED = r"filtered points? deleted"


def work_count(texts, what=MARKED):
    """The count of the "1,234 points marked as filtered." (or "... filtered points deleted.")
    message among the texts; None without one."""
    pattern = r"(%s) %s\.\nTime: %s ms\.$" % (COUNT, what, COUNT)
    for text in texts:
        match = re.match(pattern, text)
        if match:
            return int(re.sub(r"\D", "", match.group(1)))
    return None
