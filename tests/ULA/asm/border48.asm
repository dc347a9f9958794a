; Border stripes at known T-states on the 48K.
;
; Started at T-state 0 with interrupts off and run from 0x8000, where fetches are never
; contended. "ld b,n / djnz $" takes 13n + 2 T-states (n = 256 for ld b,0); "ld a,c" takes 7 and
; "out (0feh),a" writes at its 9th T-state, so a block that starts at t writes at t + 15 and
; ends at t + 18 (plus any I/O contention). The writes land at T-states 9990 (top border), 12000,
; 16705 (right of paper line 10, past the contended stretch) and 60000 (bottom border), and at
; 20000 inside the contended stretch of paper line 25, where the ULA holds the write for 5 more.

        org 8000h

        ; 9975 T-states, colour 1 at T-state 9990
        rept 2
        ld b,0          ; 3330
        djnz $
        endm
        ld b,254        ; 3304
        djnz $
        nop             ; 4
        ld c,0          ; 7
        ld a,1
        out (0feh),a

        ; 1992 T-states, colour 2 at T-state 12000
        ld b,152        ; 1978
        djnz $
        ld c,0          ; 7
        ld c,0          ; 7
        ld a,2
        out (0feh),a

        ; 4687 T-states, colour 3 at T-state 16705
        ld b,0          ; 3330
        djnz $
        ld b,103        ; 1341
        djnz $
        nop             ; 16
        nop
        nop
        nop
        ld a,3
        out (0feh),a

        ; 3277 T-states, colour 5 asked for at T-state 20000 (contended until 20005)
        ld b,251        ; 3265
        djnz $
        inc hl          ; 6
        inc hl          ; 6
        ld a,5
        out (0feh),a

        ; 39977 T-states after the write ended at 20008, colour 4 at T-state 60000
        rept 12
        ld b,0          ; 3330
        djnz $
        endm
        nop             ; 4
        inc hl          ; 6
        ld c,0          ; 7
        ld a,4
        out (0feh),a

        jr $
