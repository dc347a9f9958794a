; Counts 1 to 99 in BCD with ADD and DAA into 9000h, then 98 down to 0 with SUB and DAA into
; 9100h, then stores AF after the decimal carry out of 99 + 1 at 9200h, and halts.
        org 8000h
start:  di
        ld hl, 9000h
        xor a
        ld b, 99
up:     add a, 1
        daa
        ld (hl), a
        inc hl
        djnz up
        ld hl, 9100h
        ld a, 99h
        ld b, 99
down:   sub 1
        daa
        ld (hl), a
        inc hl
        djnz down
        ld a, 99h
        add a, 1
        daa
        push af
        pop bc
        ld (9200h), bc
        halt
