# Helpers shared by the scenarios that run inside the guest (POSIX sh).

passed=0
failed=0

# check NAME COMMAND...: runs COMMAND and counts its result as one check.
check() {
    name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "ok   $name"
    else
        failed=$((failed + 1))
        echo "FAIL $name"
    fi
}

# A check that the rest of a scenario depends on.
need() {
    _failed_before=$failed
    check "$@"
    [ "$failed" = "$_failed_before" ]
}

# Milliseconds since the epoch (the pedal simulator prints the same clock).
now_ms() {
    date +%s%3N
}

# wait_for_line FILE PATTERN SECONDS: waits until a line of FILE matches the
# extended regular expression PATTERN; false when the time runs out.
wait_for_line() {
    _deadline=$(( $(now_ms) + $3 * 1000 ))
    while [ "$(now_ms)" -lt "$_deadline" ]; do
        grep -Eq "$2" "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

# wait_for_exit PID SECONDS: waits for a background child and leaves its exit
# code in $exit_code; false when it is still running after SECONDS.
wait_for_exit() {
    _deadline=$(( $(now_ms) + $2 * 1000 ))
    while kill -0 "$1" 2>/dev/null; do
        if [ "$(now_ms)" -ge "$_deadline" ]; then
            exit_code=timeout
            return 1
        fi
        sleep 0.05
    done
    wait "$1"
    exit_code=$?
    return 0
}

# Byte count of each line of a hex log, one number per line.
line_lengths() {
    awk '{ print NF }' "$1"
}

summary() {
    echo "$passed passed, $failed failed"
    [ "$failed" = 0 ]
}
