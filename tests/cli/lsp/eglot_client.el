;;; eglot_client.el --- Emacs's eglot against `quill lsp`, in batch -*- lexical-binding: t -*-
;; Opening a file with a fault shows the checker's diagnostic through
;; flymake on its line, and mending the line clears it. QUILL is the
;; program, LSP_FILE the ST file. Exits 0 when all holds, else 1.
(require 'eglot)
(require 'flymake)

(defun quill-fail (why)
  (message "eglot client: %s" why)
  (kill-emacs 1))

(defun quill-wait (predicate)
  "Wait up to ten seconds for PREDICATE, serving the server's messages."
  (let ((deadline (+ (float-time) 10)))
    (while (and (not (funcall predicate)) (< (float-time) deadline))
      (accept-process-output nil 0.05))
    (funcall predicate)))

(define-derived-mode quill-st-mode prog-mode "ST")
(add-to-list 'eglot-server-programs `(quill-st-mode . (,(getenv "QUILL") "lsp")))
(setq eglot-sync-connect t
      eglot-send-changes-idle-time 0
      flymake-no-changes-timeout nil)

(find-file (getenv "LSP_FILE"))
(quill-st-mode)
(eglot-ensure)
(run-hooks 'post-command-hook)
(unless (quill-wait (lambda () (eglot-current-server)))
  (quill-fail "no connection to the server"))
(flymake-mode 1)
(flymake-start)
(unless (quill-wait (lambda () (flymake-start) (flymake-diagnostics)))
  (quill-fail "no diagnostics after opening"))
(let* ((d (car (flymake-diagnostics)))
       (line (line-number-at-pos (flymake-diagnostic-beg d))))
  (unless (and (= line 3) (string-match-p "expression expected" (flymake-diagnostic-text d)))
    (quill-fail (format "unexpected diagnostic on line %d: %s" line (flymake-diagnostic-text d)))))
(goto-char (point-min))
(forward-line 2)
(forward-char 5)
(insert "1")
(eglot--signal-textDocument/didChange)
(unless (quill-wait (lambda () (flymake-start) (null (flymake-diagnostics))))
  (quill-fail "the diagnostic stayed after the edit mended the line"))
(ignore-errors (eglot-shutdown (eglot-current-server)))
(kill-emacs 0)
;;; eglot_client.el ends here
